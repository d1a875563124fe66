#include "engine/Diagnosis.h"

#include <algorithm>

#include "engine/Balance.h"
#include "engine/Conservation.h"

namespace tavro {
namespace {

std::string Joined(const ElementList& symbols) {
  std::string out;
  for (const std::string& s : symbols) {
    if (!out.empty()) out += "、";
    out += s;
  }
  return out;
}

// The first "=", where the sides split, is the "=" of a "/=" mark: a
// double bond written on the left side. (No byte of a double-byte character
// is "=", so the first byte equal to it is the character.)
bool BondSplitsSides(std::string_view text) {
  const std::size_t split = text.find('=');
  return split != std::string_view::npos && split > 0 && text[split - 1] == '/';
}

std::string Diagnosed(const Diagnosis& d, std::string (*toUtf8)(std::string_view));

}  // namespace

Diagnosis DiagnoseEquation(std::string_view text, BalanceCode code) {
  Diagnosis d;
  d.bondSplitsSides = BondSplitsSides(text);
  ConservationSystem system;
  const ReadCode read =
      code == BalanceCode::kNoEquals ? ReadCode::kNoEquals : ReadConservation(text, system);
  if (read == ReadCode::kNoEquals) {
    d.noEquals = true;
    return d;
  }
  if (read == ReadCode::kNumberTooLong) {
    d.reason = FailureReason::kTooLarge;
    return d;
  }
  if (!system.onlyLeft.empty() || !system.onlyRight.empty()) {
    d.reason = FailureReason::kElementsDiffer;
    d.onlyLeft = system.onlyLeft;
    d.onlyRight = system.onlyRight;
    return d;
  }
  const std::size_t terms = system.Terms();
  // Past the balancer's bounds nothing is searched: the balancer refused it
  // for its size, whatever its balances are.
  if (terms > kMaxBalanceTerms || system.elements.size() > kMaxBalanceElements) {
    d.reason = FailureReason::kTooLarge;
    return d;
  }
  for (std::size_t j = 0; j < terms; ++j) {
    const bool blank =
        std::all_of(system.laws.begin(), system.laws.end(),
                    [j](const std::vector<mpz_class>& law) { return sgn(law[j]) == 0; });
    if (blank) {
      d.blankTerm = system.Term(j);
      return d;
    }
  }

  std::vector<IntVector> balances;
  std::size_t budget = kSearchBudget;
  bool searched = false;
  if (AllTermsBalance(system.laws, terms, balances, budget, searched)) {
    if (balances.size() == 1) {
      d.reason = FailureReason::kBalanced;
      return d;
    }
    d.reason = FailureReason::kSeveralSolutions;
    std::vector<std::string> texts;
    for (const IntVector& b : balances) {
      std::string text = BalanceText(system, b);
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    d.balanceCount = texts.size();
    if (texts.size() > kListedBalances) texts.resize(kListedBalances);
    d.balances = std::move(texts);
    for (std::size_t j = 0; j < terms; ++j) {
      const std::string& term = system.Term(j);
      bool earlier = false;
      for (std::size_t k = 0; k < j && !earlier; ++k) earlier = system.Term(k) == term;
      bool later = false;
      for (std::size_t k = j + 1; k < terms && !later; ++k) later = system.Term(k) == term;
      if (!earlier && later) d.repeatedTerms.push_back(term);
    }
    return d;
  }
  if (!searched) {
    d.reason = FailureReason::kTooLarge;
    return d;
  }
  // No balance uses every term. Name the first law (the charge, then the
  // elements in order) without which one would.
  d.reason = FailureReason::kNoSolution;
  std::vector<std::size_t> order{system.ChargeLaw()};
  for (std::size_t e = 0; e < system.elements.size(); ++e) order.push_back(e);
  for (std::size_t law : order) {
    Matrix others = system.laws;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(law));
    if (!AllTermsBalance(others, terms, balances, budget, searched)) {
      if (!searched) break;
      continue;
    }
    if (law == system.ChargeLaw())
      d.unmetCharge = true;
    else
      d.unmetElement = system.elements[law];
    break;
  }
  return d;
}

std::string_view ReasonName(FailureReason reason) {
  switch (reason) {
    case FailureReason::kBalanced:
      return "balanced";
    case FailureReason::kFormat:
      return "format";
    case FailureReason::kElementsDiffer:
      return "elements_differ";
    case FailureReason::kNoSolution:
      return "no_solution";
    case FailureReason::kSeveralSolutions:
      return "several_solutions";
    case FailureReason::kTooLarge:
      return "too_large";
  }
  return "format";
}

std::string DiagnosisMessage(const Diagnosis& d, std::string (*toUtf8)(std::string_view)) {
  std::string reason = Diagnosed(d, toUtf8);
  if (!d.bondSplitsSides) return reason;
  return "左边的 /= 被当作等号" + (reason.empty() ? std::string() : "；" + reason);
}

namespace {

std::string Diagnosed(const Diagnosis& d, std::string (*toUtf8)(std::string_view)) {
  switch (d.reason) {
    case FailureReason::kBalanced:
      return "可以配平";
    case FailureReason::kFormat:
      if (d.noEquals) return "缺少“=”，分不出左右两边";
      if (d.blankTerm.empty()) return "有一项是空的";
      return "“" + toUtf8(d.blankTerm) + "”中没有元素也没有电荷";
    case FailureReason::kElementsDiffer: {
      std::string out;
      if (!d.onlyLeft.empty()) out += "只在左边出现的元素：" + Joined(d.onlyLeft);
      if (!d.onlyRight.empty()) {
        if (!out.empty()) out += "；";
        out += "只在右边出现的元素：" + Joined(d.onlyRight);
      }
      return out;
    }
    case FailureReason::kNoSolution:
      if (d.unmetCharge) return "没有全为正数的系数：电荷无法守恒";
      if (!d.unmetElement.empty())
        return "没有全为正数的系数：" + d.unmetElement + " 原子数无法守恒";
      return "没有全为正数的系数能使各元素和电荷都守恒";
    case FailureReason::kSeveralSolutions: {
      std::string out = "系数不唯一";
      for (std::size_t i = 0; i < d.repeatedTerms.size(); ++i)
        out += (i == 0 ? "（“" : "、“") + toUtf8(d.repeatedTerms[i]) + "”";
      if (!d.repeatedTerms.empty()) out += "写了不止一次）";
      out += "，最简的配平有 " + std::to_string(d.balanceCount) + " 个";
      if (d.balances.size() < d.balanceCount)
        out += "，其中 " + std::to_string(d.balances.size()) + " 个";
      out += "：";
      for (std::size_t i = 0; i < d.balances.size(); ++i) {
        if (i > 0) out += "；";
        out += toUtf8(d.balances[i]);
      }
      return out;
    }
    case FailureReason::kTooLarge:
      return "方程式太大（数字过长或项太多），无法分析";
  }
  return {};
}

}  // namespace
}  // namespace tavro
