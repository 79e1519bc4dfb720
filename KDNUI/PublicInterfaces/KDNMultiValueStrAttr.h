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
#include "CATListVal.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDialog;
class CATDlgEditor;
class CATDlgLabel;

class KDNCatDlgEditorContainer {
 public:
  // Both widgets are made by the row and never null.
  KDNCatDlgEditorContainer(CATDlgEditor* pDlgEditor, CATDlgLabel* pDlgLabel);
  ~KDNCatDlgEditorContainer();
  KDNCatDlgEditorContainer(const KDNCatDlgEditorContainer&) = delete;
  KDNCatDlgEditorContainer& operator=(const KDNCatDlgEditorContainer&) = delete;

  HRESULT GetValue(CATUnicodeString* pusValue) const;
  // Only a whole number in its plain decimal form: "12" and "-7", not "012",
  // "+5", "3x" or " 1" (the information message that the value must be an
  // integer); an empty cell has the information message of its own.
  HRESULT GetValueAsInt(int* piValue) const;
  HRESULT SetValue(const CATUnicodeString& usValue);
  HRESULT SetValueAsInt(int iValue);
  // The editor's text ("<null>" without one).
  CATUnicodeString ToString() const;

  CATDlgEditor* GetEditor() const { return m_pDlgEditor; }
  CATDlgLabel* GetLabel() const { return m_pDlgLabel; }

  // The same editor.
  int operator==(const KDNCatDlgEditorContainer& iOther) const;
  int operator!=(const KDNCatDlgEditorContainer& iOther) const { return !(*this == iOther); }

 private:
  CATDlgEditor* m_pDlgEditor;
  CATDlgLabel* m_pDlgLabel;
};

CATLISTP_DECLARE(KDNCatDlgEditorContainer)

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

class KDNPairOfKdnDlgEdtCntrPtr {
 public:
  // A null cell raises the internal error.
  KDNPairOfKdnDlgEdtCntrPtr(KDNCatDlgEditorContainer* pKdnDlgEdtCntr1, KDNCatDlgEditorContainer* pKdnDlgEdtCntr2);
  KDNCatDlgEditorContainer* GetKdnDlgEdtCntr1() const;
  KDNCatDlgEditorContainer* GetKdnDlgEdtCntr2() const;
  int operator==(const KDNPairOfKdnDlgEdtCntrPtr& iOther) const {
    return m_pKdnDlgEdtCntr1 == iOther.m_pKdnDlgEdtCntr1 && m_pKdnDlgEdtCntr2 == iOther.m_pKdnDlgEdtCntr2;
  }
  int operator!=(const KDNPairOfKdnDlgEdtCntrPtr& iOther) const { return !(*this == iOther); }

 private:
  KDNCatDlgEditorContainer* m_pKdnDlgEdtCntr1;
  KDNCatDlgEditorContainer* m_pKdnDlgEdtCntr2;
};

CATLISTV_DECLARE(KDNPairOfKdnDlgEdtCntrPtr)

#endif
