// CATIA's Edit commands in the current PDM window (see the header).

#include "KDNHostEdit.h"

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDlgDocument.h"
#include "CATEditPropertiesDialog.h"
#include "CATToolsOptionsDialog.h"
#include "CATError.h"
#include "CATFrmEditCommands.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATPathElement.h"
#include "KDNHostScript.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNodeCont.h"

namespace {

// Carries out the script's Edit lines on the current window and opens the Tools > Options dialog.
// Run finds the window, makes sure it gives a tree container, takes the selection once and hands
// both to the frame's edit commands, or the selection to the properties dialog. CheckLine has to
// accept a line before Run sees it, since Run reads the first word untested. ToolsOptions needs no
// window or selection. Each path ends in an outcome whose text becomes the action's summary.
KDNHostOutcome EditFailed(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

std::string EditCount(int iCount) { return std::to_string(iCount) + (iCount == 1 ? " node" : " nodes"); }

// The selected objects of the window: the last element of each selected
// path (the node clicked), or the element itself.
CATListValCATBaseUnknown_var EditSelection(CATFrmWindow* pWindow) {
  // Stays empty when the window has no editor or the editor no selection set, so callers test the
  // size only.
  CATListValCATBaseUnknown_var Objects;
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  for (int i = 1; pCSO && i <= pCSO->GetSize(); i++) {
    CATBaseUnknown* pElement = pCSO->GetElement(i);
    const CATPathElement* pPath = dynamic_cast<const CATPathElement*>(pElement);
    // The selection set counts from 1 but a path from 0: in a path of three elements the clicked
    // node is at index 2.
    CATBaseUnknown* pObject = pPath ? (*pPath)[pPath->GetSize() - 1] : pElement;
    if (pObject) Objects.Append(pObject);
  }
  return Objects;
}

// The selected elements of the window as its editor holds them.
CATListValCATBaseUnknown_var EditElements(CATFrmWindow* pWindow) {
  // Unlike EditSelection this keeps each path whole; the properties dialog is given both lists.
  CATListValCATBaseUnknown_var Elements;
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  for (int i = 1; pCSO && i <= pCSO->GetSize(); i++)
    if (CATBaseUnknown* pElement = pCSO->GetElement(i)) Elements.Append(pElement);
  return Elements;
}

// Edit > Properties: the properties dialog of the selection, a page per
// editor its nodes name.
KDNHostOutcome EditProperties(CATFrmWindow* pWindow, const std::string& iName,
                              const CATListValCATBaseUnknown_var& iObjects) {
  if (iObjects.Size() == 0) return EditFailed("nothing is selected in " + iName + " to show the properties of");
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATEditPropertiesDialog* pDialog = new CATEditPropertiesDialog(pFrame ? pFrame->GetApplicationDocument() : nullptr,
                                                                 EditElements(pWindow), iObjects);
  // The pages are known only once the dialog is built, so one without pages is given up here,
  // before it was ever visible.
  if (pDialog->GetPageCount() == 0) {
    pDialog->RequestDelayedDestruction();
    return EditFailed("the selection in " + iName + " has no properties to edit");
  }
  // The dialog stays open after the return; later dialog lines fill and close it.
  pDialog->SetVisibility(CATDlgShow);
  std::string Pages;
  for (int i = 1; i <= pDialog->GetPageCount(); i++) {
    const CATDialog* pPage = pDialog->GetPage(i);
    const std::string Title = pPage ? pPage->GetTitle().ConvertToStdString() : std::string();
    // A page without a title goes by its editor's name, unquoted: a page titled Product and an
    // untitled one of editor X read "Product", X.
    Pages += (i > 1 ? ", " : "") + (Title.empty() ? std::string(pDialog->GetEditorName(i).CastToCharPtr()) : "\"" + Title + "\"");
  }
  return KDNHostOutcome{true, "the properties of " + EditCount(iObjects.Size()) + " of " + iName + " shown: " + Pages};
}

}  // namespace

// A "tools" line does not match: KDNHostInteractive::Run calls ToolsOptions for it directly.
bool KDNHostEdit::IsEditLine(const std::string& iVerb) { return iVerb == "edit"; }

KDNHostOutcome KDNHostEdit::ToolsOptions(const std::string& iPage) {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATToolsOptionsDialog* pDialog =
      new CATToolsOptionsDialog(pFrame ? pFrame->GetApplicationDocument() : nullptr, iPage.c_str());
  // Without an editor for iPage there is nothing to show, so the dialog is released unseen and the
  // line refused.
  if (!pDialog->GetEditor()) {
    pDialog->RequestDelayedDestruction();
    return EditFailed("Tools > Options has no page " + iPage);
  }
  pDialog->SetVisibility(CATDlgShow);
  return KDNHostOutcome{true, "Tools > Options shown with the page " + iPage};
}

std::string KDNHostEdit::CheckLine(const std::vector<std::string>& iArguments) {
  // Exactly one word is accepted, so "edit copy 2" gets the usage text too.
  if (iArguments.size() == 1 && (iArguments[0] == "copy" || iArguments[0] == "paste" || iArguments[0] == "delete" ||
                                 iArguments[0] == "properties"))
    return "";
  return "usage: edit copy|paste|delete|properties";
}

KDNHostOutcome KDNHostEdit::Run(const KDNHostScriptLine& iLine, std::ostream&) {
  CATError::CATCleanLastError();
  const std::string& What = iLine.arguments[0];
  CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout() ? CATFrmLayout::GetCurrentLayout()->GetCurrentWindow()
                                                           : nullptr;
  if (!pWindow) return EditFailed("no current window to " + What + " in");
  const std::string Name = KDNHostScript::Quote(pWindow->GetBaseName().ConvertToStdString());
  KDNIKdnFrmWindow_var spData(static_cast<CATBaseUnknown*>(pWindow));
  KDNIRepNodeCont_var spTree;
  // The order matters: spData is tested before it is called, and a call that succeeds may still
  // leave spTree null.
  if (!spData || FAILED(spData->GetRepNodeContainer(&spTree)) || !spTree) {
    CATError::CATCleanLastError();
    return EditFailed(Name + " is no PDM window: its Edit commands are not the program's");
  }
  // Taken before the command runs, so the counts in the summaries are those of the nodes selected
  // beforehand.
  const CATListValCATBaseUnknown_var Selection = EditSelection(pWindow);
  const CATBaseUnknown_var spContainer(spTree);
  if (What == "properties") return EditProperties(pWindow, Name, Selection);
  if (What == "copy") {
    if (!CATFrmEditCommands::Copy(spContainer, Selection)) return EditFailed("copy is not offered in " + Name);
    return KDNHostOutcome{true, "copy of " + EditCount(Selection.Size()) + " in " + Name};
  }
  if (What == "paste") {
    // An empty selection is passed on, not refused: it means pasting into the window itself.
    if (!CATFrmEditCommands::Paste(spContainer, Selection)) return EditFailed("paste is not offered in " + Name);
    return KDNHostOutcome{true, Selection.Size() == 0 ? "paste into " + Name
                                                      : "paste onto " + EditCount(Selection.Size()) + " in " + Name};
  }
  // Any word not handled above ends here as a delete, which is why CheckLine's list and these
  // branches must agree.
  int iRemoved = 0;
  if (!CATFrmEditCommands::Delete(spContainer, Selection, &iRemoved)) return EditFailed("delete is not offered in " + Name);
  // Both numbers are told because they can differ: three nodes selected and two removed reads
  // "delete of 3 nodes ... 2 deleted in PDM", still a success.
  return KDNHostOutcome{true, "delete of " + EditCount(Selection.Size()) + " in " + Name + ": " +
                                  std::to_string(iRemoved) + " deleted in PDM"};
}
