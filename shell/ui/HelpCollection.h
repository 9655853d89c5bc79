#pragma once

#include <QString>

namespace qm {

// The program's help collection, Data/Help/Quillmarsh.qhc in the program folder.
QString ShippedHelpCollection();

// The help collection the help window opens: a copy of the shipped collection and of the
// compiled help beside it in workFolder, made again whenever the shipped help differs from its
// copy. The help engine writes its search index beside the collection it opens, and the program
// folder may be read-only. A missing shipped file or a failed copy raises an error naming the file.
QString WorkingHelpCollection(const QString& shippedCollection, const QString& workFolder);

}  // namespace qm
