// PIVDORDL.VBX: the common dialog control: file open and save, font and
// printer setup.
#include "platform/controls/control_library.h"
#include "ui/dialogs/common_dialog_qt.h"

namespace {

pivdor::CommonDialog* CreateCommonDialog() { return new pivdor::CommonDialogQt(); }
// Deleting here keeps allocation and release inside the same library; a null dialog is harmless.
void DestroyCommonDialog(pivdor::CommonDialog* dialog) { delete dialog; }

// The values are matched to the structure's fields by position, so their order must follow its
// declaration.
const pivdor::ControlLibraryInfo kInfo{pivdor::kControlLibraryAbi,
                                       pivdor::ControlKind::Dialog,
                                       "PIVDORDL.VBX",
                                       PIVDOR_VERSION,
                                       nullptr,
                                       &CreateCommonDialog,
                                       &DestroyCommonDialog,
                                       nullptr};

}  // namespace

// The returned table is static: the caller must not free it, and it lasts only while the library
// stays loaded.
extern "C" [[gnu::visibility("default")]] const pivdor::ControlLibraryInfo*
pivdor_control_library() {
  return &kInfo;
}
