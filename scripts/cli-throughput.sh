#!/usr/bin/env bash
# Times tavro-balance over 2,000,000 lines of the textbook equations that
# bench/bench_engine balances, in every output format and with --jobs=2, and
# prints equations per second (the best of three rounds, each of which
# takes every run in turn) with the load average at the start, and how many
# times as long JSON takes as plain output.
#   cli-throughput.sh [path/to/tavro-balance] [lines]
# Build it first: cmake --preset release && cmake --build --preset release --target tavro-balance
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/bin/tavro-balance}
lines=${2:-2000000}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

equations=(
  'H2+O2=H2O' 'Fe+O2=Fe3O4' 'CH4+O2=CO2+H2O' 'C3H8+O2=CO2+H2O' 'KClO3=KCl+O2'
  'KMnO4=K2MnO4+MnO2+O2' 'Cu+HNO3=Cu(NO3)2+NO+H2O' 'Cu+HNO3=Cu(NO3)2+NO2+H2O'
  'KMnO4+HCl=KCl+MnCl2+Cl2+H2O' 'Fe2O3+CO=Fe+CO2' 'Al+H2SO4=Al2(SO4)3+H2'
  'Na2SO4+BaCl2=BaSO4+NaCl' 'CaCO3+HCl=CaCl2+H2O+CO2' 'NH3+O2=NO+H2O' 'C6H12O6+O2=CO2+H2O'
  'MnO2+HCl=MnCl2+Cl2+H2O' 'Fe3++e=Fe2+' 'MnO41-+Fe2++H+=Mn2++Fe3++H2O'
  'Cr2O72-+Fe2++H+=Cr3++Fe3++H2O' 'Ca3(PO4)2+SiO2+C=CaSiO3+P4+CO' 'CuSO4.5H2O=CuSO4+H2O'
  'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O' 'As2S3+HNO3+H2O=H3AsO4+H2SO4+NO'
  'Cl2+NaOH=NaCl+NaClO3+H2O' 'FeS2+O2=Fe2O3+SO2' 'P4+NaOH+H2O=PH3+NaH2PO2'
  'KMnO4+H2C2O4+H2SO4=K2SO4+MnSO4+CO2+H2O' 'Cu2S+HNO3=Cu(NO3)2+H2SO4+NO+H2O'
  'NaHCO3=Na2CO3+H2O+CO2' 'Zn+HNO3=Zn(NO3)2+NH4NO3+H2O'
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' "${equations[@]}" > "$work/set"
# Whole copies of the set, then the first lines of one more.
copies=$((lines / ${#equations[@]}))
for ((i = 0; i < copies; i++)); do cat "$work/set"; done > "$work/input"
head -n $((lines - copies * ${#equations[@]})) "$work/set" >> "$work/input"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; $lines lines"
# Each run: its name and the options it gives. The rounds take every run in
# turn, so that a machine that speeds up or slows down during the timing
# does so for all of them alike.
runs=(
  'plain|'
  'text|--format=text'
  'latex|--format=latex'
  'html|--format=html'
  'json|--format=json'
  'plain-jobs=2|--jobs=2'
  'json-jobs=2|--format=json --jobs=2'
)
declare -A best
for _ in 1 2 3; do
  for run in "${runs[@]}"; do
    name=${run%%|*}
    read -ra options <<< "${run#*|}"
    start=$(date +%s%N)
    "$program" "${options[@]}" < "$work/input" > /dev/null || [ $? -eq 1 ]
    end=$(date +%s%N)
    rate=$((lines * 1000000000 / (end - start)))
    ((rate > ${best[$name]:-0})) && best[$name]=$rate
  done
done
for run in "${runs[@]}"; do
  name=${run%%|*}
  printf '%-14s %10d equations/s\n' "$name" "${best[$name]}"
done
awk -v plain="${best[plain]}" -v json="${best[json]}" \
  'BEGIN { printf "json takes %.2f times as long as plain\n", plain / json }'
