#include "cli/Pictures.h"

std::unique_ptr<PictureWriter> PictureWriter::Create(const std::filesystem::path&, PictureKind, int,
                                                     RedoxBridges, std::string& error) {
  error = "这个版本的 tavro-balance 构建时没有图片功能";
  return nullptr;
}
