#pragma once
// The connector drawn in place of "=": its type and the reaction conditions
// written above and below it.

#include <string>

namespace tavro {

enum ConnectorType : int {
  kConnectorLine = 0,        // a single long line
  kConnectorDoubleLine = 1,  // a long equals sign
  kConnectorArrow = 2,       // a long arrow pointing right (the default)
  kConnectorReversible = 3,  // two opposed half-arrows
};

struct ConnectorState {
  ConnectorType type = kConnectorArrow;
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
