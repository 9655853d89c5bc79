#pragma once

#include <QIcon>
#include <string>

namespace qm {

// The 16 by 16 images of the references tree, by key: "folder", "open_folder", "document",
// "barchart", "network", "inbox". An unknown key gives no image.
QIcon ReferenceIcon(const std::string& key);

// The 23 by 23 images of the browser toolbar: "back", "forward", "home".
QIcon BrowserIcon(const std::string& key);

}  // namespace qm
