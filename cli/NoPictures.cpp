/*
 * Picture writer for builds without picture support: Create always returns null, with `error` set
 * to the message in the requested language.
 */
#include "cli/Pictures.h"

std::unique_ptr<PictureWriter> PictureWriter::Create(const std::filesystem::path&, PictureKind, int,
                                                     RedoxBridges, tavro::Language language,
                                                     std::string& error) {
  constexpr tavro::Bilingual kNoPictures{"这个版本的 tavro-balance 构建时没有图片功能",
                                         "this tavro-balance was built without pictures"};
  error = kNoPictures.In(language);
  return nullptr;
}
