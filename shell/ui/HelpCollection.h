#pragma once

#include <QString>

namespace qm {

// The program's help collection, Data/Help/Quillmarsh.qhc in the program folder.
QString ShippedHelpCollection();

enum class HelpCopies { WhenChanged, Afresh };

// The help collection the help window opens: a copy of the shipped collection and of the
// compiled help beside it in workFolder. The help engine writes its search index beside the
// collection it opens, and into it, and the program folder may be read-only. The copies are
// made again when either shipped file differs from the one copied, when a copy is missing or
// damaged, and always with HelpCopies::Afresh. A missing or damaged shipped file, or a failed
// copy, raises an error naming the file.
QString WorkingHelpCollection(const QString& shippedCollection, const QString& workFolder,
                              HelpCopies copies = HelpCopies::WhenChanged);

}  // namespace qm
