// The frame's copy, paste and delete commands (see the header).

#include "CATFrmEditCommands.h"

#include "CATICutAndPastable.h"

namespace {

CATBaseUnknown_var& Clipboard() {
  static CATBaseUnknown_var s_spClipboard;
  return s_spClipboard;
}

}  // namespace

bool CATFrmEditCommands::Copy(const CATBaseUnknown_var& spContainer, const CATListValCATBaseUnknown_var& Selection) {
  CATICutAndPastable_var spICutAndPastable(spContainer);
  if (!spICutAndPastable || spICutAndPastable->ListExtractFormats(&Selection).Size() == 0) return false;
  CATListValCATBaseUnknown_var Extracted;
  spICutAndPastable->BoundaryExtract(Extracted, &Selection, nullptr);
  Clipboard() = spICutAndPastable->Extract(Extracted, nullptr);
  return true;
}

bool CATFrmEditCommands::Paste(const CATBaseUnknown_var& spContainer, const CATListValCATBaseUnknown_var& Selection) {
  CATICutAndPastable_var spICutAndPastable(spContainer);
  if (!spICutAndPastable || spICutAndPastable->ListPasteFormats(Clipboard()).Size() == 0) return false;
  CATListValCATBaseUnknown_var Objects;
  if (!!Clipboard()) Objects.Append(Clipboard());
  CATListValCATBaseUnknown_var Targets(Selection);
  spICutAndPastable->Paste(Objects, &Targets, nullptr);
  return true;
}

bool CATFrmEditCommands::Delete(const CATBaseUnknown_var& spContainer, const CATListValCATBaseUnknown_var& Selection,
                                int* pRemoveResult) {
  CATICutAndPastable_var spICutAndPastable(spContainer);
  if (!spICutAndPastable || spICutAndPastable->ListRemoveFormats(&Selection).Size() == 0) return false;
  CATListValCATBaseUnknown_var Removed;
  spICutAndPastable->BoundaryRemove(Removed, &Selection, nullptr);
  const int iResult = spICutAndPastable->Remove(Removed, nullptr);
  if (pRemoveResult) *pRemoveResult = iResult;
  return true;
}

CATBaseUnknown_var CATFrmEditCommands::GetClipboard() { return Clipboard(); }

void CATFrmEditCommands::ClearClipboard() { Clipboard() = NULL_var; }
