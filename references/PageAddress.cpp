/*
 * Splits page addresses into file and query parts, and resolves the file part one segment at a
 * time through the pages folder by case-insensitive lookup. It also builds and reads the query
 * strings that document and profile pages carry. ResolvePageFile uses only SplitPageAddress's file
 * part, so a query never reaches the file system.
 */
#include "references/PageAddress.h"

#include <algorithm>
#include <system_error>

#include "references/FileInFolder.h"
#include "runtime/Common.h"
#include "runtime/Platform.h"

namespace qm {

namespace fs = std::filesystem;

PageAddress SplitPageAddress(const std::string& address) {
    const size_t mark = address.find('?');
    PageAddress parts{address.substr(0, mark), mark == std::string::npos ? std::string() : address.substr(mark + 1)};
    std::replace(parts.file.begin(), parts.file.end(), '\\', '/');
    return parts;
}

std::string BrowserFile(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::optional<fs::path> ResolvePageFile(const fs::path& folder, const std::string& address) {
    const std::string name = SplitPageAddress(address).file;
    // These are refused before any lookup: a leading slash, and any ':' such as in a drive or
    // scheme.
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return std::nullopt;
    fs::path current = root;
    bool named = false;
    size_t start = 0;
    // The loop runs once more with start equal to size so that the last segment is taken; "a//b/"
    // gives "a", "", "b" and "", and the empty segments are skipped.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string segment = name.substr(start, slash - start);
        start = slash + 1;
        if (segment.empty() || segment == ".") continue;
        // ".." is refused rather than followed; links met along the walk are checked only at the
        // end by RegularFileInside.
        if (segment == "..") return std::nullopt;
        std::optional<fs::path> entry = EntryNamed(current, segment);
        if (!entry) return std::nullopt;
        current = *entry;
        named = true;
    }
    // A name made only of slashes and "." segments names no file.
    if (!named) return std::nullopt;
    return RegularFileInside(root, current);
}

std::string DocumentPageAddress(const std::string& tag, const std::string& programFolder, const std::string& dbName) {
    if (tag.find('?') == std::string::npos) return tag;
    // Tag "p.htm?Key=A", folder "/prog" and database "x.mdb" give
    // "p.htm?Key=A,DBPath=/prog/Data,DB=x.mdb".
    return tag + ",DBPath=" + programFolder + "/Data" + ",DB=" + dbName;
}

std::string WorkerProfileAddress(const std::string& workerName) {
    return DocumentPageAddress("res_profile.htm?Key=" + workerName, Platform().programFolder, DBName());
}

std::string QueryKey(const std::string& query) {
    const std::string item = "Key=";
    size_t start = std::string::npos;
    // "Key=" must start the query or follow a comma; for "Key=A,B,DBPath=/d" the value is "A,B".
    if (query.compare(0, item.size(), item) == 0) start = item.size();
    else if (size_t found = query.find("," + item); found != std::string::npos) start = found + 1 + item.size();
    if (start == std::string::npos) return "";
    const size_t end = query.find(",DBPath=", start);
    return query.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace qm
