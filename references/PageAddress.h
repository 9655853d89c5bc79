#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// A reference page's address: a page file relative to the reference-pages folder, possibly
// followed by a query part that begins with "?". The query is for the page; it never names a file.
struct PageAddress {
    std::string file;   // before the first "?", backslashes turned into slashes
    std::string query;  // after the first "?"; empty when there is none
};

PageAddress SplitPageAddress(const std::string& address);

// The name of the shown page: its file part after the last "/".
std::string BrowserFile(const std::string& file);

// The page file inside `folder` that an address names (its query aside), folder and file names
// matched without regard to case (an exact name first). Nothing for an empty name, an absolute path, a ".."
// segment, a drive or scheme (any ":"), a name that is not there, one that is not a regular
// file, or one whose real place (symbolic links followed) lies outside the folder.
std::optional<std::filesystem::path> ResolvePageFile(const std::filesystem::path& folder, const std::string& address);

// The address a document node navigates to: its tag, and when the tag carries a query, the
// data folder and the database's file name after it. No page needs the database password, so
// it is never part of an address.
std::string DocumentPageAddress(const std::string& tag, const std::string& programFolder, const std::string& dbName);

// The address of a worker's profile page: the page with the worker's name (inserted unchanged)
// as its Key, followed like a document's query by the data folder and the current database's file name.
std::string WorkerProfileAddress(const std::string& workerName);

// The value of the query's "Key" item: from "Key=" to ",DBPath=" or the end, so that a name
// holding commas stays whole. Empty when the query has no Key item.
std::string QueryKey(const std::string& query);

}  // namespace qm
