// The Windows programs' resources as the system reads them: each program's
// version information names it and the release, it carries the game's icon,
// and its manifest, parsed by the system's own reader (an activation context
// made from the program), declares per-monitor DPI awareness.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_version.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

const char* const kPrograms[] = {"synonyms", "synonyms-replay", "synonyms-wordlist"};

fs::path Program(const std::string& name) { return fs::path(SYN_BINARY_DIR) / (name + ".exe"); }

// A string of the program's version information (Russian, Unicode), or "".
std::string VersionString(const fs::path& program, const std::wstring& key) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  if (size == 0) return "";
  std::vector<char> info(size);
  if (!GetFileVersionInfoW(program.c_str(), 0, size, info.data())) return "";
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring path = L"\\StringFileInfo\\041904B0\\" + key;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
    return "";
  return fs::path(std::wstring(value)).string();
}

// A setting of the program's manifest (NAMESPACE, NAME), or "" without one.
std::string ManifestSetting(const fs::path& program, const wchar_t* space, const wchar_t* name) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  const std::wstring source = program.wstring();
  request.lpSource = source.c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  if (context == INVALID_HANDLE_VALUE) return "";
  wchar_t value[128] = {};
  SIZE_T length = 0;
  const bool found = QueryActCtxSettingsW(0, context, space, name, value, std::size(value), &length);
  ReleaseActCtx(context);
  return found ? fs::path(std::wstring(value)).string() : "";
}

bool HasIcon(const fs::path& program) {
  HMODULE module =
      LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return false;
  const bool found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) !=
                     nullptr;  // RT_GROUP_ICON
  FreeLibrary(module);
  return found;
}

TEST(ProgramResources, EachProgramNamesItselfCarriesTheIconAndIsDpiAware) {
  for (const std::string name : kPrograms) {
    SCOPED_TRACE(name);
    const fs::path program = Program(name);
    ASSERT_TRUE(fs::exists(program));
    EXPECT_EQ(VersionString(program, L"OriginalFilename"), name + ".exe");
    EXPECT_EQ(VersionString(program, L"FileVersion"), kProgramVersion);
    EXPECT_EQ(VersionString(program, L"ProductName"), "Synonyms");
    EXPECT_TRUE(HasIcon(program));
    EXPECT_EQ(ManifestSetting(program, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                              L"dpiAwareness"),
              "PerMonitorV2, PerMonitor");
    EXPECT_EQ(ManifestSetting(program, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
              "true/pm");
  }
}

}  // namespace
}  // namespace syn
