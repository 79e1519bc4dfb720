// Building a schema form: one field per form attribute, frames nested with
// their own rows, the field's mode for the shown PDM node, labels and help
// texts from the schema's catalogue, separators, and the re-login form.

#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgSeparator.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringAttr.h"
#include "KDNUserInterfaceUtil.h"

namespace kdn_dialog_build {

// Turns the elements of a schema form into widgets and a matching list of fields.
// BuildDialogElement descends through nested frames, which count their own rows but share one
// field list; for an attribute it fills a field from the schema, has CreateAndPositionWidget make
// the widget, then appends the field and moves to the next row. Widget type, row and parent frame
// have to be on the field before the widget is made, because they are read from there.
// BuildDialogElementForRelogin follows the same path for the login form, with the password as its
// one field not forced to output. A field belongs to the list once appended; before that, the
// building method releases it on failure.
CATString Name(const CATUnicodeString& usText) { return CATString(usText.ConvertToChar()); }

// The mode of a field shown for an existing PDM node.
CATUnicodeString ModeForNode(const CATUnicodeString& usSchemaMode, const CATBaseUnknown_var& spPdmNode,
                             unsigned char bEditExisting, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  // The schema's mode survives in two cases, a node being duplicated or editing allowed by
  // bEditExisting; otherwise the field is "output". The checks at the end can still turn a mode
  // into "output" but do not turn it back.
  KDNIPdmNode_var spIPdmNode(spPdmNode);
  unsigned char bIsBeingDuplicated = FALSE;
  HRESULT hr = KDNInfoUtil::IsBeingDuplicated(spIPdmNode, &bIsBeingDuplicated, spIPdmUpdCtx);
  if (FAILED(hr)) {
    // A failed query is traced and forgotten, and the node counts as not being duplicated: the
    // field falls back to read-only unless bEditExisting is set, and the form is still built.
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::IsBeingDuplicated");
    KDNErrorUtil::ForgetError(hr);
    bIsBeingDuplicated = FALSE;
  }
  if (bIsBeingDuplicated && spIPdmUpdCtx != NULL_var) {
    CATBaseUnknown_var spTargetPart;
    // The target part is the one result wanted here; null is passed for the others.
    hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(nullptr, nullptr, &spTargetPart, nullptr, nullptr);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
      KDNErrorUtil::ForgetError(hr);
    } else if (spTargetPart != NULL_var && spTargetPart == spPdmNode) {
      // The duplication's target is not itself being duplicated.
      bIsBeingDuplicated = FALSE;
    }
  }
  // Stays FALSE without an update context or when the attribute cannot be read, so nothing but an
  // explicit "true" takes away the editing that a duplication allows.
  unsigned char bUpdateWithExisting = FALSE;
  if (spIPdmUpdCtx != NULL_var) {
    CATUnicodeString usValue;
    hr = spIPdmUpdCtx->GetAttr(us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ, &usValue);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("spIPdmUpdCtx->GetAttr(us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ) not successful");
    } else if (usValue == "true") {
      bUpdateWithExisting = TRUE;
    }
  }
  // For example, a duplicated node keeps the schema's mode, but with the update-with-existing
  // attribute at "true" it gets "output". With bEditExisting the schema's mode is kept in both
  // cases.
  CATUnicodeString usMode = ((bIsBeingDuplicated && !bUpdateWithExisting) || bEditExisting) ? usSchemaMode : "output";
  KDNINodeAttributes_var spINodeAttributes(spPdmNode);
  if (spINodeAttributes != NULL_var) {
    CATUnicodeString usReadOnly;
    // The node itself can ask for read-only display. If it does not know the attribute, the call
    // fails, the error is forgotten and the mode stays as decided above.
    hr = spINodeAttributes->GetControlAttribute("DisplayEditableAttrsAsReadOnly", &usReadOnly);
    if (SUCCEEDED(hr) && usReadOnly == "true") usMode = "output";
    KDNErrorUtil::ForgetError(hr);
  }
  unsigned char bIsEditAllowed = TRUE;
  hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bIsEditAllowed, FALSE);
  // A refusal counts only if the query succeeded; when it fails, the mode is left as it is.
  if (SUCCEEDED(hr) && !bIsEditAllowed) usMode = "output";
  KDNErrorUtil::ForgetError(hr);
  return usMode;
}

// The grid of a separator or a space: three columns of its row, or three
// rows of column 0.
void PlaceSeparator(CATDialog* pWidget, int iRow, bool bVertical) {
  // The arguments are row, column, columns spanned and rows spanned. In row 4 a horizontal
  // separator covers columns 0 to 2 of that row, a vertical one rows 4 to 6 of column 0.
  if (bVertical)
    pWidget->SetGridConstraints(iRow, 0, 1, 3, CATGRID_4SIDES);
  else
    pWidget->SetGridConstraints(iRow, 0, 3, 1, CATGRID_4SIDES);
}

}  // namespace kdn_dialog_build

using namespace kdn_dialog_build;

namespace {

// The widget types a form field may name (CreateAndPositionWidget makes each).
bool KDNDialogUtilKnownWidgetType(const CATUnicodeString& usType) {
  // Has to name the same types as the branches of CreateAndPositionWidget. BuildDialogElement uses
  // the list to tell a wrong schema from a failed widget, so a type added there but not here would
  // have its failures reported as an unknown type.
  static const char* const Known[] = {"SingleLineEditor",        "Date",
                                      "MultiLineEditor",         "ComboBox",
                                      "ComboBoxDate",            "SingleCheckBox",
                                      "CheckBoxes",              "RadioButtons",
                                      "SingleSelectorList",      "MultiSelectorList",
                                      "NameValueList",           "ObjectReference",
                                      "ObjectList",              "SingleSelectTable",
                                      "MultiSelectTable",        "Icon",
                                      "HorizontalLineSeparator", "VerticalLineSeparator",
                                      "HorizontalSpaceSeparator", "VerticalSpaceSeparator"};
  for (const char* pcType : Known)
    if (usType == pcType) return true;
  return false;
}

}  // namespace

// Builds one element: a frame by recursion, an attribute as a field with its widget. List, element
// and row counter are required. The counter moves on by one for a frame or an appended field and
// stays put for an element that is neither. When an element fails, the fields appended before it
// remain in the list.
HRESULT KDNDialogUtil::BuildDialogElement(const KDNSchemaFormElement* pFormElement, const KDNSchemaForm* pSchemaForm,
                                          CATDlgFrame* pParentFrame, int* piRow,
                                          CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                          const CATBaseUnknown_var& spPdmNode, unsigned char bKeepSchemaModes,
                                          const KDNSchemaNode* pSchemaNode, unsigned char bEditExisting,
                                          const KDNIInfoNode_var& spIInfoNode, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                          unsigned char bNoPartChoice) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::BuildDialogElement");
  KDN_CHECK_ASSERT(pListOfDialogElements != NULL);
  KDN_CHECK_ASSERT(pFormElement != NULL);
  KDN_CHECK_ASSERT(piRow != NULL);
  if (pFormElement->IsFrame()) {
    KDNSchemaFormFrame* pSchemaFormFrame = nullptr;
    KDN_CHECK_HR(pFormElement->GetFrameElement(&pSchemaFormFrame), "pFormElement->GetFrameElement");
    KDN_CHECK_ASSERT(pSchemaFormFrame != NULL);
    const CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(pSchemaFormFrame->GetDisplayName(), FALSE);
    CATDlgFrame* pFrame = new CATDlgFrame(pParentFrame, Name(usTitle), 1);
    pFrame->SetGridConstraints(*piRow, 0, 2, 1, CATGRID_4SIDES);
    // The frame uses up one row of its parent, and its content counts from 0 again. A frame in row
    // 3 with two fields puts them in its own rows 0 and 1, and the next sibling goes to row 4.
    ++*piRow;
    int iFrameRow = 0;
    for (int i = 1; i <= pSchemaFormFrame->GetFormElementCount(); ++i) {
      // Form elements are counted from 1, unlike the grid rows, which start at 0.
      KDNSchemaFormElement* pFrameElement = nullptr;
      KDN_CHECK_HR(pSchemaFormFrame->GetFormElementPtr(i, &pFrameElement), "pSchemaFormFrame->GetFormElementPtr");
      KDN_CHECK_ASSERT(pFrameElement != NULL);
      // The fields of a nested frame show the same node under the same rules
      // as the frame's siblings.
      KDN_CHECK_HR(BuildDialogElement(pFrameElement, pSchemaForm, pFrame, &iFrameRow, pListOfDialogElements, spPdmNode,
                                      bKeepSchemaModes, pSchemaNode, bEditExisting, spIInfoNode, spIPdmUpdCtx,
                                      bNoPartChoice),
                   "BuildDialogElement");
    }
    return S_OK;
  }
  // Other kinds of element are skipped without an error and without using up a row.
  if (!pFormElement->IsAttribute() && !pFormElement->IsKdnAttribute()) return S_OK;

  KDNSchemaFormAttr* pFormAttribute = nullptr;
  KDN_CHECK_HR(pFormElement->GetAttributeElement(&pFormAttribute), "pFormElement->GetAttributeElement");
  KDN_CHECK_ASSERT(pFormAttribute != NULL);
  KDNDialogElementContainer* pField = new KDNDialogElementContainer();
  // The field is the list's once appended; until then an error thrown by
  // what its build asks (an expired server session, say) releases it.
  struct FieldUntilAppended {
    // A reference to the local pointer, not a copy of it: setting pField to null after the append
    // is what keeps the destructor from releasing a field that the list now owns. It also covers
    // the early returns of the checks below.
    KDNDialogElementContainer*& rpField;
    ~FieldUntilAppended() {
      if (rpField) rpField->Release();
    }
  } Pending{pField};
  pField->SetWidgetType(pFormAttribute->GetWidgetType());
  // Without a node there is no state to judge by, and bKeepSchemaModes asks for the schema's mode
  // outright. In the remaining case ModeForNode decides.
  if (spPdmNode == NULL_var || bKeepSchemaModes)
    pField->SetMode(pFormAttribute->GetMode());
  else
    pField->SetMode(ModeForNode(pFormAttribute->GetMode(), spPdmNode, bEditExisting, spIPdmUpdCtx));
  pField->SetName(pFormAttribute->GetName());
  pField->SetEmbeddedObjAttr(pFormAttribute->GetEmbeddedObjAttr());
  pField->SetEmbeddedAttribute(pFormAttribute->GetEmbeddedAttr());
  CATUnicodeString usDisplayName = pFormAttribute->GetDisplayName();
  // The user should not see a field without a label. An empty key falls back to the attribute
  // name, and so does a key whose translation comes back empty.
  if (usDisplayName == "") {
    usDisplayName = pField->GetName();
  } else {
    usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayName, FALSE);
    if (usDisplayName == "") {
      KDN_TRACE("changing attribute display name from '' to '", pField->GetName(), "'");
      usDisplayName = pField->GetName();
    }
  }
  pField->SetDisplayName(usDisplayName);
  pField->SetEntryAllowed(pFormAttribute->GetEntryAllowed());
  int iVisibleLength = 0, iAllowedLength = 0;
  pFormAttribute->GetVisibleAndAllowedLength(&iVisibleLength, &iAllowedLength);
  pField->SetVisibleAndAllowedLength(iVisibleLength, iAllowedLength);
  pField->SetRequired(pFormAttribute->IsRequired());
  pField->SetDisplayOnly(pFormAttribute->IsDisplayOnly());
  // The row is noted now and the counter moved on at the end, so a field whose widget fails does
  // not use up a row.
  pField->SetDialogLinePosition(*piRow);
  pField->SetParentFrame(pParentFrame);
  pField->SetKdnAttrInfo(pFormAttribute->GetKdnAttrInfo());
  pField->SetUpdateFormIfModified(pFormAttribute->UpdateFormIfModified());
  CATUnicodeString usDataSourceName = pFormAttribute->GetDataSourceName();
  // The info node can swap one data source for another on this form. If "A" is to be replaced and
  // the template source is "B", a field using "A" gets "B", while a field using "C" keeps it.
  if (spIInfoNode != NULL_var) {
    CATUnicodeString usTemplateName, usToReplace;
    // Both attributes are optional: a failed read is forgotten and leaves the string empty, which
    // switches the replacement off.
    HRESULT hr = spIInfoNode->GetAttr("TemplateFileNameDataSourceName", &usTemplateName, 1);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no TemplateFileNameDataSourceName");
    }
    hr = spIInfoNode->GetAttr("TemplateDatasourceToReplace", &usToReplace, 1);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no TemplateDatasourceToReplace");
    }
    // The test for an empty usToReplace matters: without it, a field that has no data source would
    // match the empty setting and be given the template's source.
    if (usTemplateName != "" && usToReplace != "" && usDataSourceName == usToReplace) {
      KDN_TRACE("changing data source name from '", usDataSourceName, "' to '", usTemplateName, "'");
      usDataSourceName = usTemplateName;
    }
  }
  pField->SetDataSourceName(usDataSourceName);
  KDNSchemaAttribute* pSchemaAttribute = nullptr;
  // A form field need not have a schema attribute. If none is found, the error is forgotten and
  // the automatic name stays off, as the constructor set it.
  const HRESULT hrAttr = KDNSchemaUtil::GetAttributePtr(pField->GetName(), &pSchemaAttribute, TRUE);
  if (SUCCEEDED(hrAttr) && pSchemaAttribute) pField->SetAutoName(pSchemaAttribute->GetAutoName());
  KDNErrorUtil::ForgetError(hrAttr);

  const HRESULT hr = CreateAndPositionWidget(pSchemaForm, pField, spPdmNode, pSchemaNode, pFormAttribute, spIPdmUpdCtx,
                                             bNoPartChoice);
  // A known type that fails had a real problem, and its own error is handed on below. For an
  // unknown type the error is replaced by a message naming form, field and type; the form name is
  // empty when no form was passed.
  if (FAILED(hr) && !KDNDialogUtilKnownWidgetType(pField->GetWidgetType())) {
    // The site's schema is at fault, not the program: the user learns which
    // field of which form to have corrected.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_ERROR(KDNMessageUtil::SchemaWidgetTypeUnknown(pSchemaForm ? pSchemaForm->GetName() : CATUnicodeString(),
                                                             pField->GetName(), pField->GetWidgetType()));
  }
  KDN_CHECK_HR(hr, "CreateAndPositionWidget");
  // Append first, then clear the pointer: the list takes over the reference held here, and the
  // guard finds nothing left to release.
  pListOfDialogElements->Append(pField);
  pField = nullptr;
  ++*piRow;
  return S_OK;
}

// The login form's version of BuildDialogElement, with the same row counting and recursion. It has
// no PDM node, update context or info node to consult, so modes and data sources do not depend on
// any of them.
HRESULT KDNDialogUtil::BuildDialogElementForRelogin(const KDNSchemaFormElement* pFormElement,
                                                    CATDlgFrame* pParentFrame, int* piRow,
                                                    CATListPtrKDNDialogElementContainer* pListOfDialogElements) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::BuildDialogElementForRelogin");
  KDN_CHECK_ASSERT(pListOfDialogElements != NULL);
  KDN_CHECK_ASSERT(pFormElement != NULL);
  KDN_CHECK_ASSERT(piRow != NULL);
  if (pFormElement->IsFrame()) {
    KDNSchemaFormFrame* pSchemaFormFrame = nullptr;
    KDN_CHECK_HR(pFormElement->GetFrameElement(&pSchemaFormFrame), "pFormElement->GetFrameElement");
    KDN_CHECK_ASSERT(pSchemaFormFrame != NULL);
    const CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(pSchemaFormFrame->GetDisplayName(), FALSE);
    CATDlgFrame* pFrame = new CATDlgFrame(pParentFrame, Name(usTitle), 1);
    pFrame->SetGridConstraints(*piRow, 0, 1, 1, CATGRID_4SIDES);
    ++*piRow;
    int iFrameRow = 0;
    for (int i = 1; i <= pSchemaFormFrame->GetFormElementCount(); ++i) {
      KDNSchemaFormElement* pFrameElement = nullptr;
      KDN_CHECK_HR(pSchemaFormFrame->GetFormElementPtr(i, &pFrameElement), "pSchemaFormFrame->GetFormElementPtr");
      KDN_CHECK_ASSERT(pFrameElement != NULL);
      KDN_CHECK_HR(BuildDialogElementForRelogin(pFrameElement, pFrame, &iFrameRow, pListOfDialogElements),
                   "BuildDialogElementForRelogin");
    }
    return S_OK;
  }
  if (!pFormElement->IsAttribute() && !pFormElement->IsKdnAttribute()) return S_OK;
  KDNSchemaFormAttr* pFormAttribute = nullptr;
  KDN_CHECK_HR(pFormElement->GetAttributeElement(&pFormAttribute), "pFormElement->GetAttributeElement");
  KDN_CHECK_ASSERT(pFormAttribute != NULL);
  KDNDialogElementContainer* pField = new KDNDialogElementContainer();
  pField->SetWidgetType(pFormAttribute->GetWidgetType());
  pField->SetName(pFormAttribute->GetName());
  // Reads the name back from the field, so SetName has to come first. The password keeps the mode
  // its schema gives it; the other fields are shown as "output" because the session to renew is
  // already fixed.
  pField->SetMode(pField->GetName() == "KDNLoginPassword" ? pFormAttribute->GetMode() : CATUnicodeString("output"));
  pField->SetEmbeddedObjAttr(pFormAttribute->GetEmbeddedObjAttr());
  pField->SetEmbeddedAttribute(pFormAttribute->GetEmbeddedAttr());
  CATUnicodeString usDisplayName = pFormAttribute->GetDisplayName();
  usDisplayName = usDisplayName == "" ? pField->GetName() : KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayName, FALSE);
  pField->SetDisplayName(usDisplayName);
  pField->SetEntryAllowed(pFormAttribute->GetEntryAllowed());
  int iVisibleLength = 0, iAllowedLength = 0;
  pFormAttribute->GetVisibleAndAllowedLength(&iVisibleLength, &iAllowedLength);
  pField->SetVisibleAndAllowedLength(iVisibleLength, iAllowedLength);
  pField->SetRequired(pFormAttribute->IsRequired());
  pField->SetDisplayOnly(pFormAttribute->IsDisplayOnly());
  pField->SetDialogLinePosition(*piRow);
  pField->SetParentFrame(pParentFrame);
  pField->SetDataSourceName(pFormAttribute->GetDataSourceName());
  // With no form attribute passed, CreateAndPositionWidget uses an empty preset for editors and
  // sets no help texts.
  const HRESULT hr = CreateAndPositionWidget(nullptr, pField, NULL_var, nullptr, nullptr, KDNIPdmUpdCtx_var(), FALSE);
  if (FAILED(hr)) {
    // No guard object here, so the field is released by hand, and before the check, which leaves
    // the method.
    pField->Release();
    KDN_CHECK_HR(hr, "CreateAndPositionWidget");
  }
  // The login again goes to the database of the expired session: the
  // read-only field shows it, so that the form is complete once the
  // password is typed.
  if (pField->GetName() == "LoginDatabase") {
    CATUnicodeString usDatabase;
    // Just the database is asked for. If the session cannot tell it, the error is forgotten, the
    // string stays empty and the test below leaves the field as it was built.
    KDNErrorUtil::ForgetError(
        KDNPdmSessionUtil::GetSessionLoginInformation(nullptr, nullptr, nullptr, nullptr, &usDatabase));
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pField->GetDialogElement());
    if (pEditor && usDatabase.GetLengthInChar() > 0) {
      KDNUserInterfaceUtil::SetDlgEditorText(usDatabase, pEditor, 0);
      // The editor already shows the text, so the value is stored without touching the widget, and
      // the previous value is set to the same text so that the field does not count as changed.
      pField->SetValue(usDatabase, FALSE, FALSE);
    }
  }
  // From here on the list holds the field, which is why the failure exit above comes before this
  // line.
  pListOfDialogElements->Append(pField);
  ++*piRow;
  return S_OK;
}

// Chooses the creating method by the field's widget type and marks what kind of value the field
// holds. Those flags later steer CopyValueFromOtherDlgElemCnt, so a new type that carries a value
// needs its flag set here as well. pFormAttr may be null, as it is for the login form.
HRESULT KDNDialogUtil::CreateAndPositionWidget(const KDNSchemaForm* pSchemaForm,
                                               KDNDialogElementContainer* pDialogElementContainer,
                                               const CATBaseUnknown_var& spPdmNode, const KDNSchemaNode* pSchemaNode,
                                               const KDNSchemaFormAttr* pFormAttr,
                                               const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char bNoPartChoice) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateAndPositionWidget");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  const CATUnicodeString usType = pField->GetWidgetType();
  const int iRow = pField->GetDialogLinePosition();
  if (usType == "SingleLineEditor" || usType == "Date") {
    pField->SetIsSingleValue(TRUE);
    CATUnicodeString usPreset;
    // The preset comes from the string attribute of the form attribute, if it has one; otherwise
    // the editor is created with an empty preset.
    if (pFormAttr && pFormAttr->GetStringAttrPtr())
      KDN_CHECK_HR(pFormAttr->GetStringAttrPtr()->GetValue(&usPreset), "pStringAttr->GetValue");
    KDN_CHECK_HR(CreateSingleLineEditor(pField, spPdmNode, usPreset, FALSE), "CreateSingleLineEditor");
  } else if (usType == "MultiLineEditor") {
    // A multi-line text is kept as a set of values, which SetValueSet joins with line breaks for
    // the editor.
    pField->SetIsValueSet(TRUE);
    KDN_CHECK_HR(CreateMultiLineEditor(pField, spPdmNode, pFormAttr), "CreateMultiLineEditor");
  } else if (usType == "ComboBox" || usType == "ComboBoxDate") {
    pField->SetIsSingleValue(TRUE);
    KDN_CHECK_HR(CreateComboBox(pSchemaForm, pField, spPdmNode, pSchemaNode, pFormAttr, spIPdmUpdCtx, bNoPartChoice),
                 "CreateComboBox");
  } else if (usType == "SingleCheckBox") {
    pField->SetIsSingleValue(TRUE);
    KDN_CHECK_HR(CreateSingleCheckBox(pField), "CreateSingleCheckBox");
  } else if (usType == "CheckBoxes") {
    pField->SetIsValueSet(TRUE);
    KDN_CHECK_HR(CreateCheckBoxes(pField), "CreateCheckBoxes");
  } else if (usType == "RadioButtons") {
    // Several buttons but one answer, hence a single value; the check boxes above allow several
    // and form a value set.
    pField->SetIsSingleValue(TRUE);
    KDN_CHECK_HR(CreateRadioButtons(pField), "CreateRadioButtons");
  } else if (usType == "SingleSelectorList") {
    pField->SetIsSingleValue(TRUE);
    KDN_CHECK_HR(CreateSingleSelectorList(pSchemaForm, pField), "CreateSingleSelectorList");
  } else if (usType == "MultiSelectorList") {
    pField->SetIsValueSet(TRUE);
    KDN_CHECK_HR(CreateMultiSelectorList(pSchemaForm, pField), "CreateMultiSelectorList");
  } else if (usType == "NameValueList") {
    pField->SetIsNameValueList(TRUE);
    KDN_CHECK_HR(CreateNameValueList(pField), "CreateNameValueList");
  } else if (usType == "ObjectReference") {
    // The object kinds get their flag, and the tables and the icon further down not even that. No
    // widget is made for them here, yet the call succeeds, so the caller still appends the field
    // and uses up its row.
    pField->SetIsObjectReference(TRUE);
  } else if (usType == "ObjectList") {
    pField->SetIsObjectList(TRUE);
  } else if (usType == "SingleSelectTable" || usType == "MultiSelectTable" || usType == "Icon") {
  } else if (usType == "HorizontalLineSeparator" || usType == "VerticalLineSeparator") {
    const bool bVertical = usType == "VerticalLineSeparator";
    // The separator is not stored in the field as its dialog element, so the field has no widget
    // to set a value on and gets no help texts below.
    CATDlgSeparator* pSeparator = new CATDlgSeparator(pField->GetParentFrame(), Name(pField->GetName()),
                                                      bVertical ? CATDlgSepVertical : CATDlgSepHorizontal);
    PlaceSeparator(pSeparator, iRow, bVertical);
  } else if (usType == "HorizontalSpaceSeparator" || usType == "VerticalSpaceSeparator") {
    // An empty stretch is a label holding one blank, placed in the grid like a line.
    CATDlgLabel* pSpace = new CATDlgLabel(pField->GetParentFrame(), " ", 1);
    PlaceSeparator(pSpace, iRow, usType == "VerticalSpaceSeparator");
  } else {
    KDN_TRACE("unknown widget type '", usType, "'");
    // BuildDialogElement recognises this failure by the type missing from its list and turns it
    // into a message about the schema.
    KDN_RETURN_FAIL;
  }

  CATDialog* pWidget = pField->GetDialogElement();
  // Help texts hang on the display-name key given in the schema; a label that fell back to the
  // attribute name has no key to look them up by.
  if (pFormAttr && pFormAttr->GetDisplayName() != "" && pWidget) {
    // The help texts of the display-name key: key.Help, key.ShortHelp, ...
    const char* const Suffixes[4] = {".Help", ".ShortHelp", ".LongHelp", ".LongHelpId"};
    // For a key "PartName" the catalogue is asked for "PartName.Help", "PartName.ShortHelp" and so
    // on. The index ties each suffix to its setter below, so the order of the two must stay the
    // same.
    for (int i = 0; i < 4; ++i) {
      CATUnicodeString usHelpKey = pFormAttr->GetDisplayName();
      usHelpKey.Append(Suffixes[i]);
      const CATUnicodeString usText = KDNSchemaUtil::GetCurrentSchemaNlsString(usHelpKey, FALSE);
      // An empty text counts as not provided, and the widget keeps whatever help it had.
      if (usText == "") continue;
      if (i == 0) pWidget->SetHelp(usText);
      if (i == 1) pWidget->SetShortHelp(usText);
      if (i == 2) pWidget->SetLongHelp(usText);
      if (i == 3) pWidget->SetLongHelpId(Name(usText));
    }
  }
  return S_OK;
}

// Adds a read-only line that has no form attribute behind it, for a value the caller supplies. The
// row is passed by value, so the caller has to move its own counter on. The list takes over the
// field on success; on failure it is released and the list stays unchanged.
HRESULT KDNDialogUtil::CreateCustomOutputDialogElement(const CATUnicodeString& usAttrName,
                                                       const CATUnicodeString& usValue,
                                                       const CATUnicodeString& usDisplayNameKey,
                                                       CATDlgFrame* pParentFrame, int iRow,
                                                       CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                                       unsigned char bTraceValues) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateCustomOutputDialogElement");
  KDN_CHECK_ASSERT(pListOfDialogElements != NULL);
  KDNDialogElementContainer* pField = new KDNDialogElementContainer();
  pField->SetWidgetType("SingleLineEditor");
  pField->SetMode("output");
  pField->SetName(usAttrName);
  CATUnicodeString usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayNameKey, FALSE);
  pField->SetDisplayName(usDisplayName);
  pField->SetVisibleAndAllowedLength(15, 32);
  pField->SetDialogLinePosition(iRow);
  pField->SetParentFrame(pParentFrame);
  // Set by hand because this path calls CreateSingleLineEditor directly and bypasses
  // CreateAndPositionWidget, which otherwise marks the value kind.
  pField->SetIsSingleValue(TRUE);
  // The value goes in as the editor's preset, and no node is passed.
  const HRESULT hr = CreateSingleLineEditor(pField, NULL_var, usValue, bTraceValues);
  if (FAILED(hr)) {
    // Released before the check, because the check leaves the method and the field is not in the
    // list yet.
    pField->Release();
    KDN_CHECK_HR(hr, "CreateSingleLineEditor");
  }
  pListOfDialogElements->Append(pField);
  // Values are written to the trace on request, and even then TraceableValue replaces a password
  // by its length.
  if (bTraceValues)
    KDN_TRACE("name:'", usAttrName, "' value:'", pField->TraceableValue(usValue), "' key:'", usDisplayNameKey,
              "' row:", iRow);
  return S_OK;
}
