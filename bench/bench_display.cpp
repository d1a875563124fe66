/*
 * Builds one 100-byte equation and an arrow connector with conditions above and below it, then
 * times each way the display turns them into pixels or documents. One group draws straight onto a
 * QImage through ImageCanvas, the way a paint handler does, and then turns that image into the
 * copy picture. Another group goes through ReadEquation and the typesetter, producing a PNG at
 * scale 2, an SVG, the bare layout, and the strip redrawn at device pixel ratio 2. main must set
 * up the offscreen Qt application and the Song typeface before any benchmark builds a font or an
 * image.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "display/Display.h"

namespace tavro {
namespace {

// A 100-byte display text touching every rule of the typesetting, with a
// connector carrying "点燃" above and "MnO2" below.
std::string HundredCharacters() {
  // This seed is 65 bytes long, so seven "+2H2O" fillers bring it to exactly 100 bytes; the resize
  // only matters if the seed grows past 100.
  std::string text = "2KClO3+CuSO4.5H2O+SO42-+Fe3+=2KCl+3O2/g+Cu2++2e+H2/s+CH2/=CH2+Na+";
  const std::string filler = "+2H2O";
  while (text.size() < 100) text += filler;
  text.resize(100);
  return text;
}

ConnectorState Conditions() {
  ConnectorState connector;
  connector.type = ConnectorType::kArrow;
  connector.above = "\xB5\xE3\xC8\xBC";  // 点燃
  connector.below = "MnO2";
  return connector;
}

// What a paint handler does: size the image, open a canvas, draw.
void BM_DrawEquationIntoImage(benchmark::State& state) {
  const std::string text = HundredCharacters();
  const ConnectorState connector = Conditions();
  // The image is at least 498 pixels wide and only gets wider when the text needs more room; it is
  // always 35 pixels high.
  const int width = std::max(498, EquationWidth(text, connector));
  QImage image(width, 35, QImage::Format_RGB32);
  const QFont face = SongFace();
  int PenX = 0;
  for (auto _ : state) {
    // The canvas is built inside the loop, so its setup is timed along with the drawing, just as
    // it would be on every paint.
    ImageCanvas canvas(image, face, Qt::black, QColor(0xF0, 0xF0, 0xF0));
    // DrawEquation writes its end position into PenX, and the label reports it as the width.
    DrawEquation(canvas, text, 7, connector, PenX);
    benchmark::DoNotOptimize(PenX);
  }
  state.SetLabel("width " + std::to_string(PenX));
}
BENCHMARK(BM_DrawEquationIntoImage)->Unit(benchmark::kMicrosecond);

void BM_EquationWidth(benchmark::State& state) {
  const std::string text = HundredCharacters();
  const ConnectorState connector = Conditions();
  for (auto _ : state) benchmark::DoNotOptimize(EquationWidth(text, connector));
}
BENCHMARK(BM_EquationWidth)->Unit(benchmark::kMicrosecond);

void BM_MakeCopyPicture(benchmark::State& state) {
  const std::string text = HundredCharacters();
  const ConnectorState connector = Conditions();
  QImage image(std::max(498, EquationWidth(text, connector)), 35, QImage::Format_RGB32);
  int PenX = 0;
  {
    ImageCanvas canvas(image, SongFace(), Qt::black, QColor(0xF0, 0xF0, 0xF0));
    DrawEquation(canvas, text, 7, connector, PenX);
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(MakeCopyPicture(image, PenX, qRgb(0, 0, 0), qRgb(255, 255, 255)));
}
BENCHMARK(BM_MakeCopyPicture)->Unit(benchmark::kMicrosecond);

PictureSource HundredCharacterPicture() {
  PictureSource source;
  source.equation = ReadEquation(HundredCharacters(), Conditions());
  source.title = QStringLiteral("equation");
  return source;
}

// The typesetter's layout and a PNG at 2 times, as 复制为 高清图片 (2×) makes.
void BM_TypesetPng2x(benchmark::State& state) {
  const PictureSource source = HundredCharacterPicture();
  QSize size;
  // Only the last image's size is kept, and only for the label.
  for (auto _ : state) size = EquationImage(source, 2).size();
  state.SetLabel(std::to_string(size.width()) + "x" + std::to_string(size.height()));
}
BENCHMARK(BM_TypesetPng2x)->Unit(benchmark::kMicrosecond);

// The layout and its SVG document.
void BM_TypesetSvg(benchmark::State& state) {
  const PictureSource source = HundredCharacterPicture();
  qsizetype bytes = 0;
  for (auto _ : state) bytes = EquationSvg(source).size();
  state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_TypesetSvg)->Unit(benchmark::kMicrosecond);

// The layout alone.
void BM_TypesetLayout(benchmark::State& state) {
  const Equation equation = ReadEquation(HundredCharacters(), Conditions());
  for (auto _ : state) benchmark::DoNotOptimize(TypesetEquation(equation, kPictureEm).width);
}
BENCHMARK(BM_TypesetLayout)->Unit(benchmark::kMicrosecond);

// The strip's screen at a device pixel ratio of 2: 498 by 35 logical pixels
// redrawn from the equation.
void BM_TypesetStripRatio2(benchmark::State& state) {
  const Equation equation = ReadEquation(HundredCharacters(), Conditions());
  // At ratio 2, these 996 by 70 physical pixels are the strip's 498 by 35 logical pixels.
  QImage screen(996, 70, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        DrawTypesetStrip(screen, 498, equation, Qt::black, QColor(0xF0, 0xF0, 0xF0)));
}
BENCHMARK(BM_TypesetStripRatio2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro

int main(int argc, char** argv) {
  // The platform has to be set before QGuiApplication is constructed, because that is when Qt
  // picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tavro::InstallSongTypeface();
  benchmark::Initialize(&argc, argv);
  // Returns 1 if any command-line flag was not recognised.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
