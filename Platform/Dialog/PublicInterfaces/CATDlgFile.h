#ifndef CATDlgFile_h
#define CATDlgFile_h
// A file-selection window: a list of filters (a description and a pattern
// each), the file name the person chose, and the window's OK and Cancel
// buttons with their notifications (CATDlgDialog.h). Without a user
// interface the person types the name with SetFileName and presses OK.
// Nothing is read from the disk: the selection is the text as given.

#include <vector>

#include "CATDlgDialog.h"
#include "CATUnicodeString.h"

class CATDlgFile : public CATDlgDialog {
  CATDeclareClass;

 public:
  // The window always has OK and Cancel; other style bits are kept.
  CATDlgFile(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // The filters offered, iCount of each; the first is the current one.
  void SetFilterStrings(const CATUnicodeString* iDescriptions, const CATUnicodeString* iPatterns, int iCount);
  int GetFilterCount() const { return static_cast<int>(_descriptions.size()); }
  CATUnicodeString GetFilterDescription(int iIndex) const;
  CATUnicodeString GetFilterPattern(int iIndex) const;

  // The chosen file: what the person typed or picked (empty before).
  void SetFileName(const CATUnicodeString& iFileName) { _fileName = iFileName; }
  void GetSelection(CATUnicodeString& oFileName) const { oFileName = _fileName; }

 protected:
  ~CATDlgFile() override;

 private:
  std::vector<CATUnicodeString> _descriptions;
  std::vector<CATUnicodeString> _patterns;
  CATUnicodeString _fileName;
};

#endif
