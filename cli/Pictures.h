#pragma once
// Pictures of balanced equations written into a folder, one file per input
// named by its line number (3.png). Made only when a picture is asked for:
// it starts Qt on the offscreen platform for the typesetting.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Line.h"
#include "export/Json.h"
#include "text/Language.h"

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;

  // A writer into `folder` (created when missing), or null with `error` set
  // when the folder cannot be made or this build draws no pictures.
  // `bridges` draws the electron transfer of redox equations. Its errors
  // are in `language`.
  static std::unique_ptr<PictureWriter> Create(const std::filesystem::path& folder,
                                               PictureKind kind, int scale, RedoxBridges bridges,
                                               tavro::Language language, std::string& error);

  // Writes the picture of a balanced record as file `number`, whole or not
  // at all. Returns false with `error` set when it cannot.
  virtual bool Write(std::size_t number, const tavro::BalanceRecord& record,
                     std::string& error) = 0;
};
