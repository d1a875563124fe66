#pragma once
// The connector drawn in place of "=": its type and the reaction conditions
// written above and below it.

#include <string>

namespace tavro {

enum class ConnectorType : int {
  kLine = 0,        // a single long line
  kDoubleLine = 1,  // a long equals sign
  kArrow = 2,       // a long arrow pointing right (the default)
  kReversible = 3,  // two opposed half-arrows
};
inline constexpr int kConnectorTypes = 4;

// The type a number names: 0 to 3 as they stand, any other number (the 4 to 9
// of a connector group, no button chosen) the arrow. Every number that becomes
// a type passes here, so a ConnectorType always holds one of the four.
constexpr ConnectorType ConnectorTypeOf(int number) {
  return number >= 0 && number < kConnectorTypes ? static_cast<ConnectorType>(number)
                                                 : ConnectorType::kArrow;
}

struct ConnectorState {
  ConnectorType type = ConnectorType::kArrow;
  std::string above;  // code page 936 bytes
  std::string below;  // code page 936 bytes

  // Back to the defaults: arrow, both condition texts empty.
  void Reset() { *this = ConnectorState(); }

  friend bool operator==(const ConnectorState&, const ConnectorState&) = default;
};

// Receives what a connector group of the typed notation sets. The main window
// implements it over the connector dialog's controls; tests use a plain
// ConnectorState through ConnectorStateSink.
class ConnectorSink {
 public:
  virtual ~ConnectorSink() = default;
  virtual void SetConnectorType(ConnectorType type) = 0;
  virtual void SetConnectorAbove(const std::string& text) = 0;
  virtual void SetConnectorBelow(const std::string& text) = 0;
};

// A sink that writes into a ConnectorState value.
class ConnectorStateSink final : public ConnectorSink {
 public:
  explicit ConnectorStateSink(ConnectorState& state) : state_(state) {}
  void SetConnectorType(ConnectorType type) override { state_.type = type; }
  void SetConnectorAbove(const std::string& text) override { state_.above = text; }
  void SetConnectorBelow(const std::string& text) override { state_.below = text; }

 private:
  ConnectorState& state_;
};

}  // namespace tavro
