/*
 * Reads assistant script files from the program's Data/Scripts folder and turns their bytes into
 * lines. ReadScriptLines resolves a bare name through FindScript and reads the whole file in
 * binary mode. SplitScriptText then drops a byte-order mark, converts text that fails the UTF-8
 * check from Windows-1252, and splits it into lines.
 */
#include "references/ScriptFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "references/FileInFolder.h"
#include "runtime/Common.h"
#include "runtime/Cp1252.h"
#include "runtime/Platform.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets the sequence length. For example, a Windows-1252 é (0xE9) followed by
        // 'x' reads as a 3-byte lead, 'x' fails the continuation test, and the whole text is taken
        // as Windows-1252.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Scripts stay inside their folder, as reference pages do: a link leading out of it is not read.
std::optional<fs::path> FindScript(const std::string& file) {
    // Only a bare name is looked up; a slash or backslash anywhere gives none.
    if (file.empty() || file.find_first_of("/\\") != std::string::npos) return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(ScriptsFolder(), error);
    if (error) return std::nullopt;
    std::optional<fs::path> entry = EntryNamed(root, file);
    return entry ? RegularFileInside(root, *entry) : std::nullopt;
}

}  // namespace

std::string ScriptsFolder() { return (fs::path(ToSlashPath(Platform().programFolder)) / "Data" / "Scripts").string(); }

std::optional<std::vector<std::string>> ReadScriptLines(const std::string& file) {
    auto path = FindScript(file);
    if (!path) return std::nullopt;
    std::ifstream stream(*path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return SplitScriptText(std::move(text));
}

std::vector<std::string> SplitScriptText(std::string text) {
    // The mark is removed before the UTF-8 check, so it never reaches the first line or the
    // Windows-1252 conversion.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!IsValidUtf8(text)) text = Cp1252ToUtf8(text);

    std::vector<std::string> lines;
    size_t start = 0;
    // Empty text gives no lines, and a final line break adds no empty line: "a\r\n\nb" gives "a",
    // "" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace qm
