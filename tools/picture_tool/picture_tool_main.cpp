// synonyms-picture: the game's picture files from PNG images and back.
//
//   synonyms-picture encode IN.png OUT.Pic   make a picture file
//   synonyms-picture decode IN.Pic OUT.png   show a picture file as PNG
//   synonyms-picture info IN.Pic             body size, runs, completeness
//   synonyms-picture --help | --version
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_version.h"
#include "tools/picture_codec/picture_layout.h"
#include "tools/picture_codec/run_length.h"
#include "tools/picture_tool/picture_png.h"

namespace {

namespace pic = syn::picture;

// Reads the whole file in binary mode. An empty file gives an empty vector, which ReadBody then
// refuses as shorter than the header.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a vector.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(file.string() + ": cannot be read");
  return bytes;
}

// An existing file is cut to nothing as it is opened. A failed open, write or close leaves the
// stream in a failed state, so the one test after close() covers all three; it has to follow
// close(), which still writes out buffered bytes.
void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

// The body of a picture file, refused as the game refuses it.
std::vector<uint8_t> ReadBody(const std::filesystem::path& file) {
  // The test for a short file must come first, as the sizes are unsigned and the subtraction after
  // it would wrap round to a huge body. A file of just the header passes and gives an empty body.
  std::vector<uint8_t> bytes = ReadFile(file);
  if (bytes.size() < pic::kHeaderBytes)
    throw std::runtime_error(file.string() + ": shorter than the 2,048-byte header");
  // With the 2,048-byte header, a file of 67,583 bytes has a body of 65,535 and passes; one byte
  // more is refused.
  if (bytes.size() - pic::kHeaderBytes > 0xFFFF)
    throw std::runtime_error(file.string() + ": body of 65,536 bytes or more; the game refuses it");
  return {bytes.begin() + pic::kHeaderBytes, bytes.end()};
}

// The size is judged before WriteFile opens the output, so a picture that is too detailed leaves
// an existing output file as it was.
int Encode(const std::filesystem::path& in, const std::filesystem::path& out) {
  const std::vector<uint8_t> file = pic::EncodePictureFile(syn::ReadIndexesFromPng(in));
  if (file.size() - pic::kHeaderBytes > pic::kLargestBody)
    throw std::runtime_error(in.string() + ": too detailed; its body would be " +
                             std::to_string(file.size() - pic::kHeaderBytes) +
                             " bytes, a picture's must stay below 65,536");
  WriteFile(out, file);
  std::printf("%s: body %zu bytes\n", out.string().c_str(), file.size() - pic::kHeaderBytes);
  return 0;
}

// A body that ends early is no error here: the PNG is still written, the warning goes to stderr
// and the exit code stays 0.
int Decode(const std::filesystem::path& in, const std::filesystem::path& out) {
  const pic::DecodedStream d = pic::DecodeRuns(ReadBody(in));
  syn::WriteIndexesAsPng(out, pic::IndexesFromStream(d.bytes));
  if (!d.full_page())
    std::fprintf(stderr, "%s: the body ends after %zu of %zu page bytes; the rest is shown as 0\n",
                 in.string().c_str(), d.output, pic::kPageBytes);
  return 0;
}

int Info(const std::filesystem::path& in) {
  // The file is read twice: whole for the header test, and through ReadBody so that the refusals
  // are the same as for decode. ReadBody also throws on a short file before HasOwnHeader is asked
  // about it.
  const std::vector<uint8_t> file = ReadFile(in);
  const std::vector<uint8_t> body = ReadBody(in);
  const pic::DecodedStream d = pic::DecodeRuns(body);
  std::printf("file       %s\n", in.string().c_str());
  std::printf("header     %s\n", pic::HasOwnHeader(file) ? "this project's" : "other (ignored)");
  std::printf("body       %zu bytes\n", body.size());
  std::printf("runs       %zu\n", d.runs);
  std::printf("decodes    %zu of %zu page bytes: %s\n", d.output, pic::kPageBytes,
              d.full_page() ? "a full page" : "NOT a full page");
  // If a body has 10,000 bytes and the decoder used 9,990, this reports 10 surplus bytes.
  if (d.body_used < body.size())
    std::printf("surplus    %zu body bytes after the full page, ignored\n", body.size() - d.body_used);
  return 0;
}

constexpr const char* kUsage =
    "usage: synonyms-picture encode IN.png OUT.Pic\n"
    "       synonyms-picture decode IN.Pic OUT.png\n"
    "       synonyms-picture info IN.Pic\n"
    "       synonyms-picture --help | --version\n";

// Exit code 2 marks a wrong command line, while main returns 1 for a command that failed.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Help() {
  std::printf(
      "Makes the game's picture files from PNG images, and looks into them.\n\n%s\n"
      "  encode   a 640 x 350 PNG to a picture file\n"
      "  decode   a picture file to a palette-indexed PNG\n"
      "  info     the body's size, its runs, and whether it fills the page\n",
      kUsage);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name is dropped, so args[0] is the command. Argument counts must match
  // exactly: "encode" with only one file name falls through to Usage.
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 1 && args[0] == "--help") return Help();
    if (args.size() == 1 && args[0] == "--version") {
      std::printf("synonyms-picture %s\n", syn::kProgramVersion);
      return 0;
    }
    if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2]);
    if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2]);
    if (args.size() == 2 && args[0] == "info") return Info(args[1]);
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "synonyms-picture: %s\n", e.what());
    return 1;
  }
}
