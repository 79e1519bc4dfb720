#ifndef KDNCatDlgEditorContainer_h
#define KDNCatDlgEditorContainer_h
// One value cell of a row of value cells (KDNMultiValueStrAttr.h): an editor
// and the hidden "---" label placed before it. The cell owns its two widgets:
// it holds a reference on them, asks for their end when it goes and lets
// them go, so it may be deleted before or after its dialog ended. It is
// never copied.
//
// Main (dialog) thread only. Results follow the internal-error convention
// (KDNErrorUtil.h).

#include "CATListPtr.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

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

#endif
