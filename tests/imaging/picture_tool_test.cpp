// PNG reading refuses what is no regular file, and a PNG of the wrong size
// from its header alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/png_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_game_folder.h"

namespace syn::test {
namespace {

namespace fs = std::filesystem;

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                static_cast<uInt>(body.size()))));
}

// A well-formed PNG header announcing a width x height true-colour image,
// followed by a few compressed rows: a few hundred bytes on disk, gigabytes
// once decoded.
std::string HugePngHeader(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  const std::vector<Bytef> rows(4 * (size_t{3} * width + 1), 0);
  std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
  uLongf packed_size = static_cast<uLongf>(packed.size());
  compress(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()));
  PutChunk(png, "IDAT", std::string(packed.begin(), packed.begin() + static_cast<long>(packed_size)));
  PutChunk(png, "IEND", "");
  return png;
}

TEST(PngFile, ARequiredSizeIsCheckedFromTheHeader) {
  TempGameFolder folder;
  const fs::path file = folder.path() / "small.png";
  WritePngRgb(file, 5, 3, std::vector<uint32_t>(15, 0x123456));
  EXPECT_EQ(ReadPng(file, PngSize{5, 3}).rgb.size(), 15u);
  try {
    ReadPng(file, PngSize{640, 350});
    ADD_FAILURE() << "a 5 x 3 image read as 640 x 350";
  } catch (const PngError& e) {
    EXPECT_NE(std::string(e.what()).find("the image is 5 x 3, not the 640 x 350 asked for"), std::string::npos)
        << e.what();
  }
}

// Only a regular file is read, and opening a FIFO does not wait for a writer.
TEST(PngFile, ReadsOnlyARegularFile) {
  TempGameFolder folder;
  const fs::path fifo = folder.path() / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& file : {fifo, folder.path()}) {
    SCOPED_TRACE(file.string());
    try {
      ReadPng(file);
      ADD_FAILURE() << "read";
    } catch (const PngError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
}

// A 20000 x 20000 image is refused at once: the tool's peak memory stays far
// below the gigabyte its pixels would take.
TEST(PictureTool, RefusesAHugeImageWithoutDecodingIt) {
  TempGameFolder folder;
  const fs::path png = folder.path() / "huge.png";
  WriteFile(png, HugePngHeader(20000, 20000));
  const fs::path errors = folder.path() / "errors.txt";
  const std::string tool = SYN_PICTURE_TOOL;
  const std::string in = png.string(), out = (folder.path() / "out.Pic").string();
  char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>("encode"), const_cast<char*>(in.c_str()),
                  const_cast<char*>(out.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage {};
  ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<uint8_t> text = ReadFile(errors);
  const std::string message(text.begin(), text.end());
  EXPECT_NE(message.find("the image is 20000 x 20000, not the 640 x 350 asked for"), std::string::npos)
      << message;
  EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "peak memory in KiB";  // the pixels alone: 1.6 GB
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace syn::test
