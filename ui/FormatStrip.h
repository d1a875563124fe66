#pragma once
// The typesetting state shared by the format strip and the library preview,
// apart from any window: the connector state as a value, the word lookup the
// normalizer uses, and the one guard that keeps a paint handler from drawing
// while a drawing is under way.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/ConnectorState.h"
#include "notation/Equation.h"
#include "notation/Normalize.h"
#include "notation/WordLookup.h"

namespace tavro::ui {

class PaintBox;

class FormatStrip {
 public:
  // Gives the word lookup of the moment (the library may be replaced), or
  // null for none.
  using WordSource = std::function<const WordLookup*()>;
  // Told the new connector state whenever the strip itself changes it.
  using ConnectorListener = std::function<void(const ConnectorState&)>;

  explicit FormatStrip(WordSource words = {}) : words_(std::move(words)) {}

  // True while no drawing is under way; paint handlers draw only then.
  bool DrawIdle = true;

  const ConnectorState& Connector() const { return connector_; }

  // Takes a state chosen in the connector dialog; the listener is not told,
  // since the dialog shows it already.
  void SetConnector(const ConnectorState& state);
  // Back to the arrow with no condition texts.
  void ResetConnector();
  void SetConnectorListener(ConnectorListener listener);

  // Normalizes `input` (code page 936 bytes). A connector group in it writes
  // into the connector state; the listener is told once, afterwards, when
  // that changed the state. `unknown`, when not null, receives the shortcut
  // words the library does not hold.
  std::string Normalize(std::string_view input, NormalizeMode mode,
                        std::vector<std::string>* unknown = nullptr);

  // The equation of raw input (code page 936) as the strip shows it:
  // normalized for display, with the connector state. Input that a balance
  // wrote (RememberBalance) is the balanced equation itself, so a term that a
  // library text began with digits keeps its own coefficient.
  Equation Read(std::string_view input);

  // Remembers the balanced equation that a balance wrote as `text` into the
  // input. Only the latest balance is kept.
  void RememberBalance(std::string text, Equation balanced);

  // Fine typesetting: the strips show the typesetter's layout at every
  // device pixel ratio, not only at 1.5 and above.
  bool FineTypesetting() const { return fine_; }
  void SetFineTypesetting(bool on) { fine_ = on; }

  // Clears `box` (its image made wide enough for the whole equation), draws
  // the equation at base line 7 and leaves the drawing's right edge in
  // box.PenX. DrawIdle is false meanwhile. Where the strip shows the
  // typesetter's layout (display/Typeset.h StripShowsTypesetting), the
  // screen shows that, in the box's colours; the 1x drawing stays for the
  // copy. Returns true when the screen shows the equation cut, with an
  // ellipsis.
  bool Draw(PaintBox& box, const Equation& equation);
  // The same for normalized display text, with the connector state.
  bool Draw(PaintBox& box, std::string_view normalized);

 private:
  void Tell();

  WordSource words_;
  ConnectorListener listener_;
  ConnectorState connector_;
  ConnectorState told_;  // what the listener shows
  bool fine_ = false;
  std::string balancedText_;
  Equation balanced_;
};

}  // namespace tavro::ui
