#ifndef CATFrmEditCommands_h
#define CATFrmEditCommands_h
// The frame's own copy, paste and delete commands (the Edit menu), as they
// reach an editor's objects: each asks the given container (the object
// that answers CATICutAndPastable for the current selection, for example a
// window's tree container) and works on the given selection.
// - Copy: BoundaryExtract over the selection into a new list, then Extract
//   of that list; the object Extract returns is the frame's clipboard (one
//   object, or none when Extract returned none).
// - Paste: Paste of the clipboard's objects (a list of the one object, or
//   empty) onto the selection (the paste targets; empty: none selected).
// - Delete: BoundaryRemove over the selection into a new list, then Remove
//   of that list; the result is what Remove answers.
// A container without CATICutAndPastable, or one that lists no format for
// the operation, is refused (the command is not offered): the calls answer
// false and change nothing.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"

class CATFrmEditCommands {
 public:
  static bool Copy(const CATBaseUnknown_var& spContainer, const CATListValCATBaseUnknown_var& Selection);
  static bool Paste(const CATBaseUnknown_var& spContainer, const CATListValCATBaseUnknown_var& Selection);
  static bool Delete(const CATBaseUnknown_var& spContainer, const CATListValCATBaseUnknown_var& Selection,
                     int* pRemoveResult = nullptr);
  // The frame's clipboard: what the last copy extracted (null after none).
  static CATBaseUnknown_var GetClipboard();
  static void ClearClipboard();
};

#endif
