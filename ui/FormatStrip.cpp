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

std::string FormatStrip::Normalize(std::string_view input, NormalizeMode mode) {
  ConnectorStateSink sink(connector_);
  std::string normalized = NormalizeEquation(input, mode, &sink, words_ ? words_() : nullptr);
  Tell();
  return normalized;
}

void FormatStrip::Draw(PaintBox& box, std::string_view normalized) {
  DrawIdle = false;
  box.Refresh(EquationWidth(normalized, connector_));
  box.Draw([&](Canvas& canvas) { DrawEquation(canvas, normalized, 7, connector_, box.PenX); });
  box.Invalidate();
  DrawIdle = true;
}

void FormatStrip::Tell() {
  if (connector_ == told_) return;
  told_ = connector_;
  if (listener_) listener_(connector_);
}

}  // namespace tavro::ui
