/*
 * Holds the connector state and tells the listener only of changes the strip makes itself. told_
 * is what the listener last saw. SetConnector and SetConnectorListener bring it level with the
 * state, and Tell compares against it, so a normalize that leaves the state equal tells nothing.
 */
#include "ui/FormatStrip.h"

#include "display/Display.h"
#include "ui/platform/PaintBox.h"

namespace tavro::ui {

void FormatStrip::SetConnector(const ConnectorState& state) {
  connector_ = state;
  told_ = state;
}

void FormatStrip::ResetConnector() {
  connector_.Reset();
  Tell();
}

void FormatStrip::SetConnectorListener(ConnectorListener listener) {
  listener_ = std::move(listener);
  told_ = connector_;
  if (listener_) listener_(connector_);
}

std::string FormatStrip::Normalize(std::string_view input, NormalizeMode mode,
                                   std::vector<std::string>* unknown) {
  ConnectorStateSink sink(connector_);
  std::string normalized =
      NormalizeEquation(input, mode, &sink, words_ ? words_() : nullptr, unknown);
  Tell();
  return normalized;
}

Equation FormatStrip::Read(std::string_view input) {
  // Normalizing comes first even when the remembered equation is returned, so a connector group in
  // the input still updates the state.
  const std::string normalized = Normalize(input, NormalizeMode::kDisplay);
  // This compares the raw input. The emptiness test keeps empty input from matching when no
  // balance is remembered.
  if (!balancedText_.empty() && input == balancedText_) {
    Equation equation = balanced_;
    equation.connector = connector_;
    return equation;
  }
  return ReadEquation(normalized, connector_);
}

void FormatStrip::RememberBalance(std::string text, Equation balanced) {
  balancedText_ = std::move(text);
  balanced_ = std::move(balanced);
}

bool FormatStrip::Draw(PaintBox& box, const Equation& equation) {
  // Cleared for the whole drawing, so a paint handler that runs meanwhile does not draw.
  DrawIdle = false;
  box.SetOwnScreenDrawing(StripShowsTypesetting(box.devicePixelRatioF(), fine_));
  box.Refresh(EquationWidth(equation));
  box.Draw([&](Canvas& canvas) { DrawEquation(canvas, equation, 7, box.PenX); });
  bool cut = false;
  box.DrawScreen([&](QImage& screen) {
    cut = DrawTypesetStrip(screen, box.width(), equation, box.palette().color(QPalette::WindowText),
                           box.Color());
  });
  box.Invalidate();
  DrawIdle = true;
  return cut;
}

bool FormatStrip::Draw(PaintBox& box, std::string_view normalized) {
  return Draw(box, ReadEquation(normalized, connector_));
}

void FormatStrip::Tell() {
  if (connector_ == told_) return;
  told_ = connector_;
  if (listener_) listener_(connector_);
}

}  // namespace tavro::ui
