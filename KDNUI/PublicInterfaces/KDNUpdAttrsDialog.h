#ifndef KDNUpdAttrsDialog_h
#define KDNUpdAttrsDialog_h
// The update-attributes dialog of a custom context action: a chain of
// dialogs over the objects the action runs on, one for each object whose
// action has a form. Each shows the form of its object, filled from the
// object's PDM attributes and, when the server drives the form, from the
// values the server sends. OK stores the form's dialog XML and opens the
// dialog of the next object with a form (the objects without one get an
// empty text) or, after the last one, calls the action's server method once
// with all objects and all dialog texts; the answer goes into the PDM graph
// and every PDM window is redrawn.
//
// Every dialog of a chain holds its own copies of the lists and stands for
// the object after the texts it was given. An OK that fails (a missing
// required value, a next dialog that cannot be built, a failing server
// method) keeps the dialog open with the texts it was given: a second OK
// starts again from its own object. Cancel ends the chain without a call.
//
// Made with new by the custom context-action command and by the chain
// itself; the dialogs end through delayed destruction. The forms belong to
// the schema (a form the server sent belongs to the dialog built from it).
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "KDNServerMethodType.h"
#include "CATListPtrKDNSchemaForm.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNAttrsDialog.h"

class KDNUpdAttrsDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  explicit KDNUpdAttrsDialog(KDNIPdmUpdCtx_var spIPdmUpdCtx);
  // A dialog for the same object with the same data (a failed SetData is
  // traced).
  explicit KDNUpdAttrsDialog(const KDNUpdAttrsDialog& iOther);
  KDNUpdAttrsDialog& operator=(const KDNUpdAttrsDialog&) = delete;

  // The action (never empty), "true" or "false" for the server's
  // "ProcessMultipleNodes", the objects with their forms (null: none) at the
  // same positions, and the dialog texts of the objects done so far, which
  // must be fewer than the objects. An empty name or lists of different
  // sizes change nothing; too many texts are stored and still fail.
  // ("usMethodName.GetLengthInChar() > 0", "PdmNodes.Size() ==
  // SchemaForms.Size()", "DialogXmlStrings.Size() < PdmNodes.Size()")
  HRESULT SetData(const CATUnicodeString& usMethodName, const CATUnicodeString& usProcessMultipleNodes,
                  const CATListValCATBaseUnknown_var& PdmNodes, const CATListPtrKDNSchemaForm& SchemaForms,
                  const CATListValCATUnicodeString& DialogXmlStrings);
  // The form of the dialog's object (null when it has none or all are done).
  KDNSchemaForm* GetCurrentSchemaFormPtr() const;
  // Lays the dialog out from the form (null: the current form) and fills it
  // from the object's attributes, then from the server's values when given
  // (they override). Not shown. The control values and the second form are
  // not used. ("pSchemaForm != NULL", the object "spIPdmNode")
  HRESULT Build(KDNSchemaForm* pSchemaForm, const KDNINodeAttributes_var& spDlgAttrValues,
                const KDNINodeAttributes_var& spCtrlAttrValues = NULL_var, KDNSchemaForm* pSchemaForm2 = nullptr,
                const KDNINodeAttributes_var& spDlgAttrValues2 = NULL_var,
                const KDNINodeAttributes_var& spCtrlAttrValues2 = NULL_var);
  // Builds the dialog for its object and shows it: the object goes into the
  // update context ("CorrespondingPdmObj"), the server is asked for the
  // dialog when it drives the form ("Primary"), and the dialog is built from
  // its answer or from the current form. Not shown on failure.
  HRESULT BuildForCurrentObject();

  CATString GetResourceFilename(int iLevel = 0) const override;
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // A copy for the same object built from the server's form and values,
  // shown; null (and the copy ended) when it could not be built.
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                             KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                             KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                             KDNSchemaElementBase* pSecondarySchemaForm,
                                             KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                             KDNINodeAttributes_var& spSecondaryCtrlAttrVals) override;

  // The action's server method on the objects with their dialog texts (none,
  // or one for each object) and "ProcessMultipleNodes": one call, as a
  // context action (the command, objects without dialogs) or as a node-list
  // call (this dialog, the texts after the objects); its answer goes into the
  // PDM graph and the PDM windows, the server's messages into the
  // information list. A failing method is returned.
  static HRESULT CallContextAction(const CATUnicodeString& usMethodName, const CATUnicodeString& usProcessMultipleNodes,
                                   const CATListValCATBaseUnknown_var& PdmNodes,
                                   const CATListValCATUnicodeString& DialogXmlStrings,
                                   KDNServerMethodType iMethodType = SERVER_METHOD_TYPE_CONTEXT_ACTION);

  const CATListValCATUnicodeString& GetDialogXmlStrings() const { return m_DialogXmlStrings; }

 protected:
  ~KDNUpdAttrsDialog() override;

 private:
  // The texts this dialog was given, without what a failed OK appended.
  CATListValCATUnicodeString OwnDialogXmlStrings() const;
  HRESULT CallServerMethod();

  CATUnicodeString m_usMethodName;
  CATUnicodeString m_usProcessMultipleNodes;
  CATListValCATBaseUnknown_var m_PdmNodes;
  CATListPtrKDNSchemaForm m_CorrespondingDialogSchemaFormPtrs;
  CATListValCATUnicodeString m_DialogXmlStrings;
  // The number of texts this dialog was given: its object is the next one.
  int m_iOwnXmlCount = 0;
};

#endif
