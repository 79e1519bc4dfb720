#ifndef KDNMultiValueStrAttr_h
#define KDNMultiValueStrAttr_h
// Rows of value cells in a dialog, as the set-sync-info dialog shows them:
// - KDNCatDlgEditorContainer, one value cell: an editor and the hidden "---"
//   label placed before it;
// - KDNMultiValueStrAttr, one attribute row: a label with the attribute's
//   text followed by its value cells, all in grid row m_AttrIndex (the label
//   in column 0, value k's label in column 2k-1 and its editor in column 2k);
//   it reads and writes the cells' texts and renders the row as text
//   ('a' / 'b') and as an XML element (<a name="NAME" ><v>a</v>...</a>);
// - KDNPairOfKdnDlgEdtCntrPtr, two cells taken together (a cell of one row
//   and the cell below it).
//
// A cell owns its two widgets and a row its name label and its cells: each
// holds a reference on its widgets, asks for their end when it goes and lets
// them go, so a row may be deleted before or after its dialog ended. Neither
// is copied. A pair points to its two cells and owns nothing.
//
// Main (dialog) thread only. Results follow the internal-error convention
// (KDNErrorUtil.h).

#include "CATListOfCATUnicodeString.h"
#include "CATListPtr.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNCatDlgEditorContainer.h"
#include "KDNPairOfKdnDlgEdtCntrPtr.h"

class CATDialog;
class CATDlgLabel;

class KDNMultiValueStrAttr {
 public:
  KDNMultiValueStrAttr(CATDialog* pParentDialog, const CATUnicodeString& usAttrName,
                       const CATUnicodeString& usAttrNlsString, int iAttrIndex);
  ~KDNMultiValueStrAttr();
  KDNMultiValueStrAttr(const KDNMultiValueStrAttr&) = delete;
  KDNMultiValueStrAttr& operator=(const KDNMultiValueStrAttr&) = delete;

  // The name label and iNumberOfAttrValues cells (none for 0; a negative
  // number fails without a message). Called once.
  HRESULT Build(int iNumberOfAttrValues);

  const CATUnicodeString& GetName() const { return m_AttrName; }
  int GetNumberOfValues() const { return m_StringValueWidgetPtrList.Size(); }
  // The row's cells in column order (still the row's).
  HRESULT GetWidgetPtrList(CATListPtrKDNCatDlgEditorContainer* pList) const;
  // The cells' texts in column order, empty ones included.
  HRESULT GetValues(CATListValCATUnicodeString* pValues) const;
  // The texts into the first cells, as many as both sides have: cells beyond
  // the list keep their text, texts beyond the cells are not used.
  HRESULT SetValues(const CATListValCATUnicodeString& Values);
  // 'a' / 'b' / '' (the empty string without cells).
  CATUnicodeString ToString() const;
  // <a name="NAME" ><v>TEXT</v>...</a>; the texts as they are.
  HRESULT ToXml(CATUnicodeString* pusXml) const;

  // The same parent dialog.
  int operator==(const KDNMultiValueStrAttr& iOther) const;
  int operator!=(const KDNMultiValueStrAttr& iOther) const { return !(*this == iOther); }

 private:
  CATDialog* m_pParentDialog;
  CATUnicodeString m_AttrName;
  CATUnicodeString m_AttrNlsString;
  int m_AttrIndex;
  CATDlgLabel* m_pAttrNameLabel = nullptr;
  CATListPtrKDNCatDlgEditorContainer m_StringValueWidgetPtrList;
};

CATLISTP_DECLARE(KDNMultiValueStrAttr)

#endif
