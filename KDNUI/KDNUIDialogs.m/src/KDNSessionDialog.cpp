// The session dialog: the list views of the query classes.

#include "KDNSessionDialog.h"

#include <algorithm>
#include <cstdint>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgPushButton.h"
#include "CATDlgSelectorList.h"
#include "CATDlgTabContainer.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNListViewObject.h"
#include "KDNPromptUtil.h"
#include "KDNReadAttributesDialog.h"
#include "KDNSchema.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSettingsUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lets the user choose, for each query class of the schema, which attributes its list view shows
// as columns and in which order. Build makes the widgets, fills the class list and subscribes the
// handlers last. Select writes the class into a read-only line, and SelectedObject reads that line
// back to find the object the buttons edit. The edits go straight into the collection given by
// Cached, which may be absent, so it is fetched anew for each action. Names and display texts lie
// in parallel lists and must change together. Exit stores the list views itself only when
// m_bStoreListViewsAtClose is set.
CATImplementClass(KDNSessionDialog, Implementation, KDNDialog, CATNull);

namespace KDNSessionDialogListViews {
KDNListViewObjectCollection* Cached();
unsigned long MadeCount();
void ReplaceWithDefaults();
void DropMadeCollection();
}  // namespace KDNSessionDialogListViews

namespace {

const CATDlgStyle s_SessionDialogStyle = 0x10400201;

// Null without an application frame; the dialog is then constructed with a null father.
CATDialog* SessionApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The key is also the default text, so a message absent from the catalog shows up as its key.
CATUnicodeString SessionText(const char* pcKey, const CATUnicodeString* pParameter = nullptr) {
  return CATMsgCatalog::BuildMessage("KDNSessionDialog", pcKey, pParameter, pParameter ? 1 : 0, pcKey);
}

void ReportSessionFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// Gives the selected rows, counted from 0, in ascending order whatever order the widget reports.
// AttributeMove and AttributeSet rely on that order when they insert, remove and exchange. A null
// list or no selection gives an empty vector.
std::vector<int> SelectedRows(const CATDlgSelectorList* pList) {
  std::vector<int> Rows;
  if (!pList || pList->GetSelectCount() <= 0) return Rows;
  Rows.resize(static_cast<size_t>(pList->GetSelectCount()));
  pList->GetSelect(Rows.data(), static_cast<int>(Rows.size()));
  std::sort(Rows.begin(), Rows.end());
  return Rows;
}

// Returns the widget itself, so that making, placing and keeping it fits in one expression.
template <class Widget>
Widget* Place(Widget* pWidget, int iRow, int iColumn) {
  pWidget->SetGridConstraints(iRow, iColumn, 1, 1, CATGRID_4SIDES);
  return pWidget;
}

// One key serves as widget name and as message key, so renaming a button also needs a catalog
// entry of the new name.
CATDlgPushButton* NewButton(CATDialog* pParent, const char* pcKey, int iRow, int iColumn) {
  CATDlgPushButton* pButton = Place(new CATDlgPushButton(pParent, pcKey), iRow, iColumn);
  pButton->SetTitle(SessionText(pcKey));
  return pButton;
}

}  // namespace

KDNSessionDialog::KDNSessionDialog()
    : KDNDialog(SessionApplicationWindow(), "KDNSessionDialog", s_SessionDialogStyle, KDNIPdmUpdCtx_var()) {}

// The widgets belong to their parent widgets and the schema is only borrowed, so the pointers are
// cleared and nothing is deleted.
KDNSessionDialog::~KDNSessionDialog() {
  m_pSchema = nullptr;
  m_pSelectListClasses = m_pSelectListAttributes = m_pSelectListAttributesCustom = nullptr;
  m_pSelectedClass = m_pSelectedClassCustom = nullptr;
  m_pAddButton = m_pRemoveButton = m_pUpButton = m_pDownButton = m_pResetAllButton = m_pPreviewButton = nullptr;
  m_pTabContainer = nullptr;
  m_pAttributeTab = nullptr;
  m_pFrameAttr = m_pFrameClasses = m_pFrameAttributes = m_pFrameAttributeMove = m_pFrameAttributeSet = nullptr;
}

CATString KDNSessionDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSessionDialog";
  return KDNDialog::GetResourceFilename(iLevel - 1);
}

// Returns S_OK after a failure too: the error has by then been shown and the destruction
// requested, so the result does not tell the caller whether the dialog can be used. The handlers
// are subscribed after the last step that can end the build, so a failed one gets no events.
HRESULT KDNSessionDialog::Build() {
  KDN_DEBUG_SCOPE("KDNSessionDialog::Build");
  // No schema: the standard error of the failed call or of the missing
  // schema, reported as every caught error is.
  auto TakeSchema = [this]() -> HRESULT {
    // The check macros return from the function around them. Inside the lambda they end only the
    // lambda, and Build can still report the error and request the destruction.
    KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&m_pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
    KDN_CHECK_ASSERT(m_pSchema != NULL);
    return S_OK;
  };
  HRESULT hr = TakeSchema();
  if (FAILED(hr)) {
    ReportSessionFailure(hr, __FILE__, __LINE__);
    RequestDelayedDestruction();
    return S_OK;
  }
  SetGridRowResizable(0, 1);
  SetGridColumnResizable(0, 1);
  m_pTabContainer = Place(new CATDlgTabContainer(this, "pTabContainer", 0), 0, 0);
  m_pAttributeTab = new CATDlgTabPage(m_pTabContainer, "AttributeTab", 1);
  m_pAttributeTab->SetTitle(SessionText("AttributeTab"));
  m_pFrameAttr = Place(new CATDlgFrame(m_pAttributeTab, "Attr", 0x80001), 0, 0);
  m_pFrameClasses = Place(new CATDlgFrame(m_pFrameAttr, "pFrameClasses", 1), 0, 0);
  m_pFrameClasses->SetTitle(SessionText("Classes"));
  // This frame is a grid of four columns: offered attributes, Add and Remove, chosen columns, Up
  // and Down. Row 0 holds the class lines, row 1 the lists and row 2 the preview button. The
  // resize settings further down refer to these indices.
  m_pFrameAttributes = Place(new CATDlgFrame(m_pFrameAttr, "pFrameAttributes", 1), 0, 1);
  m_pFrameAttributes->SetTitle(SessionText("Attributes"));
  m_pFrameAttributeMove = Place(new CATDlgFrame(m_pFrameAttributes, "pFrameAttributeMove", 0x80001), 1, 1);
  m_pFrameAttributeSet = Place(new CATDlgFrame(m_pFrameAttributes, "pFrameAttributeSet", 0x80001), 1, 3);
  m_pSelectListClasses = Place(new CATDlgSelectorList(m_pFrameClasses, "Classes"), 0, 0);
  m_pResetAllButton = NewButton(m_pFrameClasses, "ResetAll", 1, 0);
  m_pSelectedClass = Place(new CATDlgEditor(m_pFrameAttributes, "pSelectedClass", CATDlgEdtReadOnly), 0, 0);
  m_pSelectListAttributes =
      Place(new CATDlgSelectorList(m_pFrameAttributes, "pSelectListAttributes", CATDlgLstMultisel), 1, 0);
  m_pAddButton = NewButton(m_pFrameAttributeMove, "AddButton", 0, 0);
  m_pRemoveButton = NewButton(m_pFrameAttributeMove, "RemoveButton", 1, 0);
  m_pSelectedClassCustom = Place(new CATDlgEditor(m_pFrameAttributes, "pSelectedClassCustom", CATDlgEdtReadOnly), 0, 2);
  m_pSelectListAttributesCustom =
      Place(new CATDlgSelectorList(m_pFrameAttributes, "pSelectListAttributesCustom", CATDlgLstMultisel), 1, 2);
  m_pPreviewButton = NewButton(m_pFrameAttributes, "PreviewButton", 2, 2);
  m_pUpButton = NewButton(m_pFrameAttributeSet, "UpButton", 0, 0);
  m_pDownButton = NewButton(m_pFrameAttributeSet, "DownButton", 1, 0);
  // The lists grow with the window; the buttons and the read-only lines
  // keep their size.
  m_pAttributeTab->SetGridRowResizable(0, 1);
  m_pAttributeTab->SetGridColumnResizable(0, 1);
  m_pFrameAttr->SetGridRowResizable(0, 1);
  m_pFrameAttr->SetGridColumnResizable(0, 1);
  m_pFrameAttr->SetGridColumnResizable(1, 1);
  m_pFrameClasses->SetGridRowResizable(0, 1);
  m_pFrameClasses->SetGridColumnResizable(0, 1);
  m_pFrameAttributes->SetGridRowResizable(1, 1);
  m_pFrameAttributes->SetGridColumnResizable(0, 1);
  m_pFrameAttributes->SetGridColumnResizable(2, 1);
  m_pFrameAttributes->SetGridRowResizable(0, 0);
  m_pFrameAttributes->SetGridColumnResizable(1, 0);
  m_pFrameAttributes->SetGridColumnResizable(3, 0);

  // The local workspace's columns follow the schema's form; a form they
  // cannot be read from leaves the columns read so far.
  hr = LocalWorkspaceListViewInit();
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSessionDialog::Build -> LocalWorkspaceListViewInit !");
    KDNErrorUtil::ForgetError(hr);
  }

  // A failure without an error of its own is reported as the failed call.
  auto InitClassList = [this]() -> HRESULT {
    // FALSE keeps the list views already there and only completes them; the reset button passes
    // TRUE.
    KDN_CHECK_HR(ClassListInit(FALSE), "ClassListInit");
    return S_OK;
  };
  hr = InitClassList();
  if (FAILED(hr)) {
    ReportSessionFailure(hr, __FILE__, __LINE__);
    RequestDelayedDestruction();
    return S_OK;
  }
  // The number travels inside the client data pointer and is cast back by the handler, so it must
  // not be dereferenced. It lets one handler serve several widgets: for AttributeMove 1 adds and 2
  // removes; for AttributeSet 1 is up, 2 down, 3 reset, and 4 and 5 are selections in the two
  // lists.
  auto Subscribe = [this](CATCommand* pWidget, CATNotification* pNotification, CATCommandMethod Method, int iData) {
    AddCallbackId(AddAnalyseNotificationCB(pWidget, pNotification, Method,
                                           reinterpret_cast<CATCommandClientData>(static_cast<intptr_t>(iData))));
  };
  const CATCommandMethod ExitCB = static_cast<CATCommandMethod>(&KDNSessionDialog::Exit);
  const CATCommandMethod MoveCB = static_cast<CATCommandMethod>(&KDNSessionDialog::AttributeMove);
  const CATCommandMethod SetCB = static_cast<CATCommandMethod>(&KDNSessionDialog::AttributeSet);
  Subscribe(this, GetDiaCLOSENotification(), ExitCB, 0);
  Subscribe(this, GetWindCloseNotification(), ExitCB, 0);
  Subscribe(m_pSelectListClasses, m_pSelectListClasses->GetListSelectNotification(),
            static_cast<CATCommandMethod>(&KDNSessionDialog::Select), 1);
  Subscribe(m_pAddButton, m_pAddButton->GetPushBActivateNotification(), MoveCB, 1);
  Subscribe(m_pRemoveButton, m_pRemoveButton->GetPushBActivateNotification(), MoveCB, 2);
  Subscribe(m_pUpButton, m_pUpButton->GetPushBActivateNotification(), SetCB, 1);
  Subscribe(m_pDownButton, m_pDownButton->GetPushBActivateNotification(), SetCB, 2);
  Subscribe(m_pResetAllButton, m_pResetAllButton->GetPushBActivateNotification(), SetCB, 3);
  Subscribe(m_pPreviewButton, m_pPreviewButton->GetPushBActivateNotification(),
            static_cast<CATCommandMethod>(&KDNSessionDialog::AttributePreview), 0);
  Subscribe(m_pSelectListAttributes, m_pSelectListAttributes->GetListSelectNotification(), SetCB, 4);
  Subscribe(m_pSelectListAttributesCustom, m_pSelectListAttributesCustom->GetListSelectNotification(), SetCB, 5);
  return S_OK;
}

HRESULT KDNSessionDialog::ClassListInit(unsigned char bReset) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::ClassListInit");
  // The count is taken before anything is made, so that a failed fill can tell a collection made
  // in this run, which is dropped, from an older one, which is kept.
  const unsigned long ulMadeBefore = KDNSessionDialogListViews::MadeCount();
  if (bReset)
    KDNSessionDialogListViews::ReplaceWithDefaults();
  else
    ReadOrCompleteListViewCollection();
  const HRESULT hr = FillClassList();
  // A collection made by this run while a class's form could not be read
  // lacks that class's columns: it is not kept, so that it is never stored
  // over the user's list views.
  if (FAILED(hr) && KDNSessionDialogListViews::MadeCount() != ulMadeBefore)
    KDNSessionDialogListViews::DropMadeCollection();
  return hr;
}

// Line r of the class list and m_ClassOfLine[r] must name the same class, as Select goes from one
// to the other; both are cleared and extended together. A failure leaves the lines added so far,
// and the callers of ClassListInit answer it by closing the dialog.
HRESULT KDNSessionDialog::FillClassList() {
  KDN_CHECK_ASSERT(m_pSelectListClasses);
  KDN_CHECK_ASSERT(m_pSelectListAttributes);
  KDN_CHECK_ASSERT(m_pSelectListAttributesCustom);
  KDN_CHECK_ASSERT(m_pSchema);
  m_pSelectListClasses->ClearLine();
  m_pSelectListAttributes->ClearLine();
  m_pSelectListAttributesCustom->ClearLine();
  m_ClassOfLine.clear();
  KDNListViewObjectCollection* pCollection = KDNSessionDialogListViews::Cached();
  KDN_CHECK_ASSERT(pCollection != NULL);
  // The lines in the schema's order of the query classes; every one has an
  // object in the collection by now, with the defaults of its form when the
  // collection was made now. Each class's form "Query" is read: a class
  // whose form cannot be had (none, or a PDM request running) ends the fill.
  for (int i = 1; i <= m_pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pSchemaObjectForList = nullptr;
    KDN_CHECK_HR(m_pSchema->GetObjectPtr(i, &pSchemaObjectForList), "m_pSchema->GetObjectPtr");
    KDN_CHECK_ASSERT(pSchemaObjectForList != NULL);
    // Classes without the action "Query" get no line, so rows and schema positions drift apart: if
    // only objects 1 and 3 have it, they become rows 0 and 1.
    if (!pSchemaObjectForList->IsAction("Query")) continue;
    KDNListViewObject* pListViewObject = pCollection->GetObjectExact(pSchemaObjectForList->GetName());
    KDN_CHECK_ASSERT(pListViewObject);
    // The user sees the display name, while the class name kept beside it is the key into the
    // collection.
    m_pSelectListClasses->SetLine(pListViewObject->GetValue("CLASSNAMEDISPLAY"));
    m_ClassOfLine.push_back(pSchemaObjectForList->GetName());
    KDNSchemaForm* pSchemaForm = nullptr;
    KDN_CHECK_HR(pSchemaObjectForList->GetFormPtr("Query", &pSchemaForm), "pSchemaObjectForList->GetFormPtr");
    KDN_CHECK_ASSERT(pSchemaForm != NULL);
    // This loop only checks the form: an attribute element that cannot be had, or one without a
    // name, fails the fill. Nothing is taken over from it.
    for (int j = 1; j <= pSchemaForm->GetFormElementCount(); j++) {
      KDNSchemaFormElement* pFormElement = nullptr;
      KDN_CHECK_HR(pSchemaForm->GetFormElementPtr(j, &pFormElement), "pSchemaForm->GetFormElementPtr");
      KDN_CHECK_ASSERT(pFormElement);
      if (!pFormElement->IsAttribute()) continue;
      KDNSchemaFormAttr* pFormAttr = nullptr;
      KDN_CHECK_HR(pFormElement->GetAttributeElement(&pFormAttr), "pFormElement->GetAttributeElement");
      KDN_CHECK_ASSERT(pFormAttr);
      KDN_CHECK_ASSERT(pFormAttr->GetName() != "");
    }
  }
  return S_OK;
}

// The edited class is the one in the read-only line, not the one selected in the class list; the
// two can differ after a reset, which refills the class list but leaves this line alone. Null
// means no collection, no class chosen or no object for it.
KDNListViewObject* KDNSessionDialog::SelectedObject() const {
  KDNListViewObjectCollection* pCollection = KDNSessionDialogListViews::Cached();
  if (!pCollection || !m_pSelectedClassCustom) return nullptr;
  const CATUnicodeString usClass = m_pSelectedClassCustom->GetText();
  return usClass != "" ? pCollection->GetObject(usClass) : nullptr;
}

// Both lists are emptied first, so without an object they stay empty. Row r then shows entry r + 1
// of the value list, a relation on which AttributeMove and AttributeSet depend.
void KDNSessionDialog::FillAttributeLists() {
  m_pSelectListAttributes->ClearLine();
  m_pSelectListAttributesCustom->ClearLine();
  KDNListViewObject* pObject = SelectedObject();
  if (!pObject) return;
  const CATListValCATUnicodeString Offered = pObject->GetValueList("ATTRIBUTESDISPLAY");
  for (int i = 1; i <= Offered.Size(); i++) m_pSelectListAttributes->SetLine(Offered[i]);
  const CATListValCATUnicodeString Columns = pObject->GetValueList("ATTRIBUTESCUSTOMDISPLAY");
  for (int i = 1; i <= Columns.Size(); i++) m_pSelectListAttributesCustom->SetLine(Columns[i]);
}

void KDNSessionDialog::Select(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::Select");
  if (IsBeingDestroyed() || !m_pSelectListClasses) return;
  const std::vector<int> Rows = SelectedRows(m_pSelectListClasses);
  // The class of the line, when the collection holds its list view (none
  // while the collection is dropped).
  CATUnicodeString usClass;
  KDNListViewObjectCollection* pCollection = KDNSessionDialogListViews::Cached();
  // The row is checked against m_ClassOfLine before it is used as an index. When a condition fails
  // usClass stays empty, which blanks the class line and both attribute lists.
  if (pCollection && !Rows.empty() && Rows[0] >= 0 && static_cast<size_t>(Rows[0]) < m_ClassOfLine.size() &&
      pCollection->GetObjectExact(m_ClassOfLine[static_cast<size_t>(Rows[0])]))
    usClass = m_ClassOfLine[static_cast<size_t>(Rows[0])];
  KDNUserInterfaceUtil::SetDlgEditorText(SessionText("AttrNotSelectInfo", &usClass), m_pSelectedClass, 0);
  // This line has to be set before the lists are filled, because FillAttributeLists finds its
  // object through it.
  KDNUserInterfaceUtil::SetDlgEditorText(usClass, m_pSelectedClassCustom, 0);
  FillAttributeLists();
}

// Moves the selected attributes between the offered ones and the columns. The work is done on
// copies of the four lists, written back together at the end, so each early return leaves the
// object as it was.
void KDNSessionDialog::AttributeMove(CATCommand*, CATNotification*, CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::AttributeMove");
  if (IsBeingDestroyed()) return;
  KDNListViewObject* pObject = SelectedObject();
  if (!pObject) return;
  const bool bAdd = reinterpret_cast<intptr_t>(iData) == 1;
  const char* pcFromNames = bAdd ? "ATTRIBUTES" : "ATTRIBUTESCUSTOM";
  const char* pcFromDisplays = bAdd ? "ATTRIBUTESDISPLAY" : "ATTRIBUTESCUSTOMDISPLAY";
  const char* pcToNames = bAdd ? "ATTRIBUTESCUSTOM" : "ATTRIBUTES";
  const char* pcToDisplays = bAdd ? "ATTRIBUTESCUSTOMDISPLAY" : "ATTRIBUTESDISPLAY";
  CATListValCATUnicodeString FromNames = pObject->GetValueList(pcFromNames);
  CATListValCATUnicodeString FromDisplays = pObject->GetValueList(pcFromDisplays);
  CATListValCATUnicodeString ToNames = pObject->GetValueList(pcToNames);
  CATListValCATUnicodeString ToDisplays = pObject->GetValueList(pcToDisplays);
  // The rows moved, by their place in the list (two attributes of one
  // display text are told apart).
  const std::vector<int> Rows = SelectedRows(bAdd ? m_pSelectListAttributes : m_pSelectListAttributesCustom);
  if (Rows.empty()) return;
  // Names and display texts that do not pair (stored so) cannot be moved:
  // the failed condition is reported as every caught error is.
  if (FromNames.Size() != FromDisplays.Size()) {
    ReportSessionFailure(
        KDNErrorUtil::AssertionFailedReturn(bAdd ? "attributeDisplays.Size() == attributes.Size()"
                                                 : "customAttributeDisplays.Size() == customAttributes.Size()",
                                            __FILE__, __LINE__),
        __FILE__, __LINE__);
    return;
  }
  if (ToNames.Size() != ToDisplays.Size()) {
    KDN_TRACE_LINE("KDNSessionDialog::AttributeMove -> the list view of '", pObject->m_usClassName,
                   "' holds lists of different lengths: nothing moved");
    return;
  }
  // Add: after the first selected column, else at the end. Remove: at the
  // end of the offered attributes.
  const std::vector<int> Columns = bAdd ? SelectedRows(m_pSelectListAttributesCustom) : std::vector<int>();
  // A row counted from 0, plus one, is the number of columns up to and including it. With X and Y
  // as columns and X selected the value is 1, and the attributes B and D are inserted as X, B, D,
  // Y. The limit covers a row beyond the stored list.
  int iInsertAfter = Columns.empty() ? ToNames.Size() : std::min(Columns[0] + 1, ToNames.Size());
  for (int iRow : Rows) {
    if (iRow < 0 || iRow >= FromNames.Size()) continue;
    // At or past the end the entry is appended; InsertAt is used only for positions inside the
    // list.
    if (iInsertAfter >= ToNames.Size()) {
      ToNames.Append(FromNames[iRow + 1]);
      ToDisplays.Append(FromDisplays[iRow + 1]);
    } else {
      ToNames.InsertAt(iInsertAfter + 1, FromNames[iRow + 1]);
      ToDisplays.InsertAt(iInsertAfter + 1, FromDisplays[iRow + 1]);
    }
    // Moving on by one keeps the moved attributes in the order they had in the source list.
    iInsertAfter++;
  }
  // Removal runs from the last row to the first so that the positions still to come stay valid.
  // For rows 1 and 3 of A, B, C, D, position 4 goes first and then 2; the other way round D would
  // already have slid to position 3.
  for (auto it = Rows.rbegin(); it != Rows.rend(); ++it) {
    if (*it < 0 || *it >= FromNames.Size()) continue;
    FromNames.RemovePosition(*it + 1);
    FromDisplays.RemovePosition(*it + 1);
  }
  pObject->SetValueList(pcFromNames, FromNames);
  pObject->SetValueList(pcFromDisplays, FromDisplays);
  pObject->SetValueList(pcToNames, ToNames);
  pObject->SetValueList(pcToDisplays, ToDisplays);
  SetListViewChanged(TRUE);
  SetListViewsEdited();
  FillAttributeLists();
}

// Serves the column buttons, the reset and the selections in both attribute lists, told apart by
// the number given at subscription. Operations 4 and 5 only adjust selections and change no list
// view.
void KDNSessionDialog::AttributeSet(CATCommand*, CATNotification*, CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::AttributeSet");
  if (IsBeingDestroyed()) return;
  const intptr_t iOperation = reinterpret_cast<intptr_t>(iData);
  // Selecting an offered attribute drops the column selection, so an insertion place for Add has
  // to be picked after the attributes to be added.
  if (iOperation == 4) {
    m_pSelectListAttributesCustom->ClearSelect();
    return;
  }
  if (iOperation == 5) {
    // A single selected column marks where Add inserts, so the offered selection is kept. Several
    // columns are a choice to move or remove, and the offered selection is dropped.
    if (m_pSelectListAttributesCustom->GetSelectCount() > 1) m_pSelectListAttributes->ClearSelect();
    return;
  }
  if (iOperation == 3) {
    if (!KDNPromptUtil::ConfirmBoxYesNo(SessionText("ResetBoxTitle"), SessionText("ResetBoxMessage"), "")) return;
    // Nothing to reset while the collection is dropped.
    if (!KDNSessionDialogListViews::Cached()) return;
    // A failed reset closes the dialog, as the class list may then be filled only in part.
    const HRESULT hr = ClassListInit(TRUE);
    if (FAILED(hr)) {
      ReportSessionFailure(hr, __FILE__, __LINE__);
      RequestDelayedDestruction();
      return;
    }
    // The query dialog follows the defaults too. The read-only lines keep
    // the class last selected; its lists are shown again when a class is
    // selected.
    SetListViewChanged(TRUE);
    SetListViewsEdited();
    return;
  }
  // Up (1) and Down (2): each selected column moves by one row.
  KDNListViewObject* pObject = SelectedObject();
  std::vector<int> Rows = SelectedRows(m_pSelectListAttributesCustom);
  const int iLines = m_pSelectListAttributesCustom->GetLineCount();
  CATListValCATUnicodeString Names, Displays;
  if (pObject) {
    Names = pObject->GetValueList("ATTRIBUTESCUSTOM");
    Displays = pObject->GetValueList("ATTRIBUTESCUSTOMDISPLAY");
    // The stored lists must match the lines shown, or the exchanges would hit other attributes. If
    // they do not, or if there is no object, the lines on screen still change places but nothing
    // is stored.
    if (Names.Size() != iLines || Displays.Size() != iLines) pObject = nullptr;
  }
  std::vector<int> NewRows;
  bool bExchanged = false;
  const bool bUp = iOperation == 1;
  // Down starts with the lowest row. With rows 1 and 2 selected, 2 goes to 3 and then 1 to 2;
  // starting at the top would carry the line from row 1 down twice and leave the other one behind.
  if (!bUp) std::reverse(Rows.begin(), Rows.end());
  for (int s : Rows) {
    const int t = bUp ? s - 1 : s + 1;
    // A row already at the edge stays where it is and stays selected.
    if (t < 0 || t >= iLines) {
      NewRows.push_back(s);
      continue;
    }
    // Both texts are read before either line is overwritten; otherwise one of them would be lost.
    CATUnicodeString usS, usT;
    m_pSelectListAttributesCustom->GetLine(usS, s);
    m_pSelectListAttributesCustom->GetLine(usT, t);
    m_pSelectListAttributesCustom->SetLine(usT, s, CATDlgDataModify);
    m_pSelectListAttributesCustom->SetLine(usS, t, CATDlgDataModify);
    if (pObject) {
      // The value lists count from 1, the rows from 0. Names and display texts are exchanged
      // together to stay paired.
      Names.Swap(s + 1, t + 1);
      Displays.Swap(s + 1, t + 1);
      bExchanged = true;
    }
    NewRows.push_back(t);
  }
  // Only an exchange changes the class's columns.
  if (bExchanged) {
    pObject->SetValueList("ATTRIBUTESCUSTOM", Names);
    pObject->SetValueList("ATTRIBUTESCUSTOMDISPLAY", Displays);
    SetListViewChanged(TRUE);
    SetListViewsEdited();
  }
  std::sort(NewRows.begin(), NewRows.end());
  // Two rows can end at the same place: Up with rows 0 and 1 keeps 0 and moves 1 to 0, so 0 is
  // listed twice and must be selected once.
  NewRows.erase(std::unique(NewRows.begin(), NewRows.end()), NewRows.end());
  // The moved rows are selected again, so pressing the button repeatedly carries the same columns
  // further.
  if (!NewRows.empty()) m_pSelectListAttributesCustom->SetSelect(NewRows.data(), static_cast<int>(NewRows.size()), 0);
}

void KDNSessionDialog::AttributePreview(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::AttributePreview");
  if (IsBeingDestroyed() || !m_pSelectedClassCustom) return;
  const CATUnicodeString usClass = m_pSelectedClassCustom->GetText();
  if (usClass == "") return;
  const HRESULT hr = OpenPreview(usClass);
  // The session dialog stays open.
  if (FAILED(hr)) ReportSessionFailure(hr, __FILE__, __LINE__);
}

// Needs a class that the collection still holds after it may have been read again; otherwise the
// check fails and AttributePreview shows the error.
HRESULT KDNSessionDialog::OpenPreview(const CATUnicodeString& usClass) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::OpenPreview");
  // Options cancelled while the dialog is open drop the collection: the
  // preview shows the one read again, as the query dialog would.
  InitListViewCollection();
  KDNListViewObjectCollection* pCollection = KDNSessionDialogListViews::Cached();
  KDN_CHECK_ASSERT(pCollection != NULL);
  KDNListViewObject* pListViewObject = pCollection->GetObject(usClass);
  KDN_CHECK_ASSERT(pListViewObject != NULL);
  // The class's columns as they are now, as titles of an empty list; each
  // press opens another one, which lives on by itself.
  KDNReadAttributesDialog* pAttributesDialog = new KDNReadAttributesDialog();
  KDN_CHECK_ASSERT(pAttributesDialog != NULL);
  const HRESULT hr = pAttributesDialog->Build(CATBaseUnknown_var(), usClass, TRUE);
  if (FAILED(hr)) {
    // The new dialog is known only to this method, so its destruction is requested before the
    // check below returns.
    pAttributesDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pAttributesDialog->Build");
  }
  pAttributesDialog->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

// Closes the dialog, storing the list views first when no later commit will do it. A second close
// event arriving before the destruction takes place is ignored.
void KDNSessionDialog::Exit(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSessionDialog::Exit");
  if (IsBeingDestroyed()) return;
  if (m_bStoreListViewsAtClose) {
    // No options commit follows: the list views are stored now, and the
    // user is told what could not be.
    const unsigned char bStored = PutListViewCollectionToCATSettings();
    KDN_CHECK_HR_TRACE(KDNSettingsUtil::SaveRepository(KDNSettingsUtil::GetOptionsRepository()),
                       "KDNSettingsUtil::SaveRepository");
    CATError::CATCleanLastError();
    if (!bStored) PromptListViewsNotStored();
  }
  // The destruction is only requested here, so the dialog still exists while it notifies its
  // father below.
  RequestDelayedDestruction();
  // The window the dialog was opened under hears that it was closed.
  if (GetFather() && iNotification) SendNotification(GetFather(), iNotification);
}
