// One schema form inside a dialog: the frame made and built, the value
// operations passed on to it, values copied from another form, combos of
// recently used values refilled, and traces.

#include <string>

#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNFormAttrListFrame.h"
#include "KDNMessageUtil.h"

// Puts the frame of one schema form into a CATIA dialog container and gives the surrounding dialog
// access to the form's values. The constructor only stores its arguments; Build makes the frame
// and has to run before the value methods, which otherwise return an assertion failure. Most of
// those methods just forward to the frame through one macro. Copying, refilling and tracing
// instead fetch the list of fields from the frame and work through it one by one.
CATImplementClass(KDNFormAttrListCont, Implementation, CATDlgContainer, CATNull);

// Passes the call on to the frame: none is an assertion, its failure keeps
// the frame's error or names the call.
#define KDN_FORM_FRAME_CALL(name, call)                                        \
  do {                                                                         \
    KDN_CHECK_ASSERT(m_pFormAttrListFrame);                                    \
    KDN_CHECK_HR(m_pFormAttrListFrame->call, "m_pFormAttrListFrame->" name);   \
    KDN_RETURN_OK;                                                             \
  } while (0)

// The schema form and schema node are kept as plain pointers, so they must outlive this container.
// The PDM node sits in a smart pointer, which holds a reference of its own.
KDNFormAttrListCont::KDNFormAttrListCont(CATDialog* iParent, KDNSchemaForm* pSchemaForm,
                                         const KDNIPdmNode_var& spIPdmNode, const KDNSchemaNode* pSchemaNode,
                                         unsigned char bUseSchemaModes, unsigned char bKeepSchemaModes,
                                         KDNContextProcess ContextProcess)
    : CATDlgContainer(iParent, "Form Attribute List Container"),
      m_pSchemaForm(pSchemaForm),
      m_pFormAttrListFrame(nullptr),
      m_spIPdmNode(spIPdmNode),
      m_pSchemaNode(pSchemaNode),
      m_bUseSchemaModes(bUseSchemaModes),
      m_bKeepSchemaModes(bKeepSchemaModes),
      m_ContextProcess(ContextProcess) {}

// Deletes nothing: the plain pointers are merely cleared, and only m_spIPdmNode gives back a
// reference. The frame was made with this container as its dialog parent.
KDNFormAttrListCont::~KDNFormAttrListCont() {
  m_pSchemaNode = nullptr;
  m_pFormAttrListFrame = nullptr;
  m_pSchemaForm = nullptr;
  m_spIPdmNode = NULL_var;
}

// Returns no result, since errors are shown to the user here. With a null schema form the
// assertion throws before the frame is made, so m_pFormAttrListFrame stays null and later value
// calls fail their own check.
void KDNFormAttrListCont::Build(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATListValCATUnicodeString& iEditableAttrNames,
                                unsigned char bIsQueryForInsertAttr, const KDNIInfoNode_var& iInfoNode,
                                unsigned char bIsDrawingOrAuxFile, unsigned char bOmitCorrespondingPart) {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::Build");
  CATTry {
    KDN_CHECK_ASSERT_THROW(m_pSchemaForm != NULL);
    m_pFormAttrListFrame = new KDNFormAttrListFrame(this, m_pSchemaForm, spIPdmUpdCtx, m_spIPdmNode, m_pSchemaNode,
                                                    m_bUseSchemaModes, m_bKeepSchemaModes, m_ContextProcess);
    m_pFormAttrListFrame->Build(iEditableAttrNames, bIsQueryForInsertAttr, iInfoNode, bIsDrawingOrAuxFile,
                                bOmitCorrespondingPart);
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;
  // Stands after the try block, so it also runs when an error was caught.
  SetRectDimensions(1, 1, -1, -1);
  // The context was passed by value: this releases the method's own reference early and leaves the
  // caller's variable as it was.
  spIPdmUpdCtx = NULL_var;
}

// CopyAttributes and PrintAttributes need just the fields and pass NULL for both
// pbRequiredAttrsFilled and pusMissingRequiredAttr.
HRESULT KDNFormAttrListCont::GetAllDialogAttributes(CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                                    unsigned char* pbRequiredAttrsFilled,
                                                    CATUnicodeString* pusMissingRequiredAttr,
                                                    unsigned char bWithDisplayOnly) {
  // The macro returns on success as well as on failure, so a statement placed after it would never
  // run. Its first argument is only text for the error message; nothing checks it against the call
  // beside it.
  KDN_FORM_FRAME_CALL("GetAllDialogAttributes",
                      GetAllDialogAttributes(pListOfDialogElements, pbRequiredAttrsFilled, pusMissingRequiredAttr,
                                             bWithDisplayOnly));
}

HRESULT KDNFormAttrListCont::GetDialogAttributeValues(CATListValCATUnicodeString* pAttrNames,
                                                      CATListValCATUnicodeString* pAttrValues) {
  KDN_FORM_FRAME_CALL("GetDialogAttributeValues", GetDialogAttributeValues(pAttrNames, pAttrValues));
}

HRESULT KDNFormAttrListCont::GetNonNullAttributes(CATListPtrKDNDialogElementContainer* pListOfNonNullDialogElements,
                                                  unsigned char* pbRequiredAttrsFilled) {
  KDN_FORM_FRAME_CALL("GetNonNullAttributes", GetNonNullAttributes(pListOfNonNullDialogElements, pbRequiredAttrsFilled));
}

// The output pointers go to the frame unchecked, so whether one of them may be null is decided
// there.
HRESULT KDNFormAttrListCont::DialogIsModified(unsigned char* pbIsModified, unsigned char* pbRequiredAttrsFilled,
                                              CATListValCATUnicodeString* ChangedIdentifyingAttributes,
                                              CATListValCATUnicodeString* ChangedNonIdAttrs,
                                              CATListValCATUnicodeString* ChangedIdentifyingAttributes2D,
                                              CATListValCATUnicodeString* ChangedNonIdAttrs2D,
                                              CATListValCATUnicodeString* ChangedMappedAttrs) {
  KDN_FORM_FRAME_CALL("DialogIsModified",
                      DialogIsModified(pbIsModified, pbRequiredAttrsFilled, ChangedIdentifyingAttributes,
                                       ChangedNonIdAttrs, ChangedIdentifyingAttributes2D, ChangedNonIdAttrs2D,
                                       ChangedMappedAttrs));
}

// Saves the fields the caller lists; the overload without arguments fetches the frame's fields
// first and then comes here.
HRESULT KDNFormAttrListCont::SaveOriginalDialogValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements) {
  KDN_FORM_FRAME_CALL("SaveOriginalDialogValues", SaveOriginalDialogValues(ListOfDialogElements));
}

HRESULT KDNFormAttrListCont::SetDialogAttributeValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements) {
  KDN_FORM_FRAME_CALL("SetDialogAttributeValues", SetDialogAttributeValues(ListOfDialogElements));
}

HRESULT KDNFormAttrListCont::SetDialogAttributeValues(const CATListValCATUnicodeString& AttrNames,
                                                      const CATListValCATUnicodeString& AttrValues,
                                                      const CATUnicodeString& iContext) {
  KDN_FORM_FRAME_CALL("SetDialogAttributeValues", SetDialogAttributeValues(AttrNames, AttrValues, iContext));
}

HRESULT KDNFormAttrListCont::SetDialogAttributeValueSet(const CATUnicodeString& iAttrName,
                                                        const CATListValCATUnicodeString& iValues,
                                                        const CATUnicodeString& iContext) {
  KDN_FORM_FRAME_CALL("SetDialogAttributeValueSet", SetDialogAttributeValueSet(iAttrName, iValues, iContext));
}

// pSchemaForm is the caller's form and does not replace m_pSchemaForm. GetSchemaFormPtr and
// UpdateDataSourceValues go on using the one given to the constructor.
HRESULT KDNFormAttrListCont::UpdateDialogAttributeValues(const KDNSchemaForm* pSchemaForm,
                                                         const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                                         const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_FORM_FRAME_CALL("UpdateDialogAttributeValues",
                      UpdateDialogAttributeValues(pSchemaForm, usDoNotUpdateKdnAttrInfo, spIPdmUpdCtx));
}

HRESULT KDNFormAttrListCont::ClearAllDialogAttributeValues() {
  KDN_FORM_FRAME_CALL("ClearAllDialogAttributeValues", ClearAllDialogAttributeValues());
}

// Does not touch the frame, so it also works before Build. The caller gets the stored pointer
// itself, not a copy of the form.
HRESULT KDNFormAttrListCont::GetSchemaFormPtr(KDNSchemaForm** ppSchemaForm) const {
  KDN_CHECK_ASSERT(ppSchemaForm != NULL);
  *ppSchemaForm = m_pSchemaForm;
  // A container made without a form fails here, after the caller's pointer has been set to null.
  KDN_CHECK_ASSERT(*ppSchemaForm != NULL);
  KDN_RETURN_OK;
}

// Unlike the forwarding methods, this one does not pass on the frame's error: whatever the cause,
// the caller gets the warning that no dialog attributes are defined.
HRESULT KDNFormAttrListCont::GetListOfDialogElements(CATListPtrKDNDialogElementContainer* pListOfDialogElements) const {
  KDN_CHECK_ASSERT(m_pFormAttrListFrame);
  KDN_CHECK_ASSERT(pListOfDialogElements != NULL);
  const HRESULT hr = m_pFormAttrListFrame->GetListOfDialogElements(*pListOfDialogElements);
  if (FAILED(hr)) {
    // The frame's error is dropped because the warning returned next takes its place.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_ERROR(KDNMessageUtil::NoDialogAttributesDefinedWarning());
  }
  KDN_RETURN_OK;
}

// If the fields cannot be listed, the warning from GetListOfDialogElements is returned and nothing
// is saved.
HRESULT KDNFormAttrListCont::SaveOriginalDialogValues() {
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(GetListOfDialogElements(&Fields), "GetListOfDialogElements");
  KDN_CHECK_HR(SaveOriginalDialogValues(Fields), "SaveOriginalDialogValues");
  KDN_RETURN_OK;
}

// Copies values by field name from the given form into this one. With fields A and B there and B
// and C here, only B is set; A is ignored and C keeps its value. A failure returns at once, and
// fields already copied keep their new values.
HRESULT KDNFormAttrListCont::CopyAttributes(KDNFormAttrListCont& FormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::CopyAttributes");
  CATListPtrKDNDialogElementContainer FieldsToCopy;
  KDN_CHECK_HR(FormAttrListCont.GetAllDialogAttributes(&FieldsToCopy, NULL, NULL, FALSE),
               "FormAttrListCont.GetAllDialogAttributes");
  KDN_TRACE("attributes before:");
  KDN_CHECK_HR_TRACE(PrintAttributes(), "PrintAttributes");
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(GetAllDialogAttributes(&Fields, NULL, NULL, FALSE), "GetAllDialogAttributes");
  // CATIA lists count from 1, so the index runs up to and including Size().
  for (int i = 1; i <= FieldsToCopy.Size(); ++i) {
    KDNDialogElementContainer* pCurrDlgElemCntrToCopy = FieldsToCopy[i];
    KDN_CHECK_ASSERT(pCurrDlgElemCntrToCopy != NULL);
    // The search does not stop at the first match, so every field here with that name takes the
    // value. If the source has a name twice, its later field is applied last and wins.
    for (int j = 1; j <= Fields.Size(); ++j) {
      KDNDialogElementContainer* pCurrDlgElemCntr = Fields[j];
      KDN_CHECK_ASSERT(pCurrDlgElemCntr != NULL);
      if (pCurrDlgElemCntr->GetName() != pCurrDlgElemCntrToCopy->GetName()) continue;
      // The kind of the receiving field decides how the source is read, whatever kind the source
      // field is. A field that is neither a single value nor a value set is left alone.
      if (pCurrDlgElemCntr->IsSingleValue())
        KDN_CHECK_HR(pCurrDlgElemCntr->SetValue(pCurrDlgElemCntrToCopy->GetValue(), TRUE, FALSE),
                     "pCurrDlgElemCntr->SetValue");
      else if (pCurrDlgElemCntr->IsValueSet())
        KDN_CHECK_HR(pCurrDlgElemCntr->SetValueSet(pCurrDlgElemCntrToCopy->GetValueSet(), TRUE),
                     "pCurrDlgElemCntr->SetValueSet");
    }
  }
  KDN_TRACE("attributes after:");
  KDN_CHECK_HR_TRACE(PrintAttributes(), "PrintAttributes");
  KDN_RETURN_OK;
}

// Goes through all fields, leaving it to KDNDialogUtil to deal with each one's kind. Callers must
// expect two forms of failure: a failed listing or a null field throws, while a failed refill
// comes back as the HRESULT.
HRESULT KDNFormAttrListCont::UpdateDataSourceValues() {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::UpdateDataSourceValues");
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR_THROW(GetListOfDialogElements(&Fields), "GetListOfDialogElements");
  for (int i = 1; i <= Fields.Size(); ++i) {
    KDNDialogElementContainer* pDialogElementContainer = Fields[i];
    KDN_CHECK_ASSERT_THROW(pDialogElementContainer);
    // The first failure ends the loop: fields before it are already refilled, those after it are
    // not reached.
    KDN_CHECK_HR(KDNDialogUtil::UpdateComboBoxValuesFromDataSource(m_pSchemaForm, pDialogElementContainer),
                 "KDNDialogUtil::UpdateComboBoxValuesFromDataSource");
  }
  KDN_RETURN_OK;
}

HRESULT KDNFormAttrListCont::PrintAttributes() {
  KDN_DEBUG_SCOPE("KDNFormAttrListCont::PrintAttributes");
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(GetAllDialogAttributes(&Fields, NULL, NULL, FALSE), "GetAllDialogAttributes");
  // Tested only after the fields were fetched, so a failure to fetch them is returned even with
  // tracing off.
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  const int n = Fields.Size();
  KDN_TRACE(n, " attributes");
  // Null entries are skipped but still counted: with three entries and the second null, the trace
  // shows 1/3 and then 3/3. Values are printed as the field's TraceableValue gives them, not as
  // read.
  for (int i = 1; i <= n; ++i)
    if (Fields[i])
      KDN_TRACE(i, "/", n, " [", Fields[i]->GetName(), "] = [", Fields[i]->TraceableValue(Fields[i]->GetValue()), "]");
  KDN_RETURN_OK;
}

// Can be called before Build: a missing frame gives "-null-" here instead of an assertion.
CATUnicodeString KDNFormAttrListCont::ToString() const {
  return m_pFormAttrListFrame ? m_pFormAttrListFrame->ToString() : CATUnicodeString("-null-");
}
