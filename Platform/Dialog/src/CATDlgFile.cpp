// The file-selection window.

#include "CATDlgFile.h"

// Adds the OK and Cancel buttons to whatever style the caller gives and keeps the file filters as
// two parallel lists, a description and a pattern under the same index.
CATImplementClassNotCreatable(CATDlgFile, Implementation, CATDlgDialog, CATNull);

CATDlgFile::CATDlgFile(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDlgDialog(iParent, iName, iStyle | CATDlgWndBtnOKCancel) {}

CATDlgFile::~CATDlgFile() = default;

void CATDlgFile::SetFilterStrings(const CATUnicodeString* iDescriptions, const CATUnicodeString* iPatterns,
                                  int iCount) {
  _descriptions.clear();
  _patterns.clear();
  // A null array leaves no filters. Both lists grow in the same step, which keeps their indexes
  // paired.
  for (int i = 0; i < iCount && iDescriptions && iPatterns; ++i) {
    _descriptions.push_back(iDescriptions[i]);
    _patterns.push_back(iPatterns[i]);
  }
}

CATUnicodeString CATDlgFile::GetFilterDescription(int iIndex) const {
  // An index outside the filters gives an empty text.
  return iIndex >= 0 && iIndex < GetFilterCount() ? _descriptions[static_cast<size_t>(iIndex)] : CATUnicodeString();
}

CATUnicodeString CATDlgFile::GetFilterPattern(int iIndex) const {
  return iIndex >= 0 && iIndex < GetFilterCount() ? _patterns[static_cast<size_t>(iIndex)] : CATUnicodeString();
}
