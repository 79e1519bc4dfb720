// Operations of the tree node that are not built yet. Each answers E_NOTIMPL
// (FALSE where no HRESULT is returned) and changes nothing; each group moves
// to a source file of its own when it is built (see KDNERepNodeOnRepNode.h).

#include "KDNERepNodeOnRepNode.h"

// ---- children and parents walks ----

HRESULT KDNERepNodeOnRepNode::GetDirectChildren(CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*,
                                                CATBoolean) {
  // Neither list is emptied or filled, so a caller must test the result before reading them; an
  // untouched empty list would otherwise pass for a leaf.
  return E_NOTIMPL;
}

// The walks over the levels below start from this overload, so its failure ends them before a
// level is handed over.
HRESULT KDNERepNodeOnRepNode::GetDirectChildren(CATListValCATBaseUnknown_var*, CATBoolean) { return E_NOTIMPL; }

HRESULT KDNERepNodeOnRepNode::GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var*) { return E_NOTIMPL; }

HRESULT KDNERepNodeOnRepNode::GetFilteredDirectChildren(const CATUnicodeString&, CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeOnRepNode::GetFilteredDirectChildren(const CATUnicodeString&, const CATUnicodeString&,
                                                        CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}

HRESULT KDNERepNodeOnRepNode::GetAllChildren(CATListValCATBaseUnknown_var*, CATBoolean) { return E_NOTIMPL; }

HRESULT KDNERepNodeOnRepNode::GetParentObject(KDNIRepNode_var*, KDNIRepNode_var*) { return E_NOTIMPL; }

HRESULT KDNERepNodeOnRepNode::GetRootParentObject(KDNIRepNode_var*, CATListValCATBaseUnknown_var*, CATBoolean) {
  return E_NOTIMPL;
}

CATBoolean KDNERepNodeOnRepNode::ChildBelongsToExternalAuthTool() { return FALSE; }

// The given list is not stored, so a later GetChildRepNodesForSelection cannot return it.
HRESULT KDNERepNodeOnRepNode::SetChildRepNodesForSelection(const CATListValCATBaseUnknown_var&) { return E_NOTIMPL; }

// Leaves the caller's list as it was, including entries from an earlier use.
HRESULT KDNERepNodeOnRepNode::GetChildRepNodesForSelection(CATListValCATBaseUnknown_var*) { return E_NOTIMPL; }

// ---- clean-up of children ----

HRESULT KDNERepNodeOnRepNode::MarkChildrenForRemoval(const CATListValKDNNodeRelationInfo&, const CATBoolean&) {
  // Takes several relations at once, where the overload below takes a single one; neither leaves a
  // mark on a child.
  return E_NOTIMPL;
}

HRESULT KDNERepNodeOnRepNode::MarkChildrenForRemoval(const KDNNodeRelationInfo&, const CATBoolean&) {
  return E_NOTIMPL;
}

// Removes nothing, so the children stay in the tree after the call.
HRESULT KDNERepNodeOnRepNode::CleanUpChildren(const CATBoolean&) { return E_NOTIMPL; }

// ---- highlight, preselection and redraw ----

HRESULT KDNERepNodeOnRepNode::Redraw(const CATBoolean&) { return E_NOTIMPL; }

// E_NOTIMPL is a failure code: a caller that passes on every failed HRESULT will stop here rather
// than go on without the highlight.
HRESULT KDNERepNodeOnRepNode::Highlight(const CATBoolean&, const CATBoolean&) { return E_NOTIMPL; }

HRESULT KDNERepNodeOnRepNode::Preselect(const CATBoolean&) { return E_NOTIMPL; }

// ---- display string and icons ----

HRESULT KDNERepNodeOnRepNode::GetDisplayString(CATUnicodeString*, CATBoolean) { return E_NOTIMPL; }

// The name is not even set to empty, so it must not be used after the call.
HRESULT KDNERepNodeOnRepNode::GetIconName(CATUnicodeString*, int) { return E_NOTIMPL; }


// ---- saved-window element ----

HRESULT KDNERepNodeOnRepNode::ToXml(CATUnicodeString*) { return E_NOTIMPL; }

// ---- context menus ----

HRESULT KDNERepNodeOnRepNode::InitContextMenuInfo(CATCmdAccess**, CATHashTabKDNHashTableStringValue*,
                                                  CATHashTabKDNHashTableStringValue*) {
  // The command pointer and both tables stay as the caller passed them.
  return E_NOTIMPL;
}

HRESULT KDNERepNodeOnRepNode::GetContextMenuInfo(CATListValKDNContextMenuInfo*, KDNContextMenuInfo*,
                                                 CATListValKDNContextMenuInfo*, CATListValCATBaseUnknown_var*) {
  // None of the four outputs is written, so lists reused from an earlier call still show their old
  // entries.
  return E_NOTIMPL;
}

HRESULT KDNERepNodeOnRepNode::GetContextMenuInfoSetHtPtrs(CATHashTabKDNHashTableStringValue**,
                                                          CATHashTabKDNHashTableStringValue**,
                                                          CATHashTabKDNHashTableStringValue**,
                                                          CATHashTabKDNHashTableStringValue**) {
  // The four table pointers are not set to null; a caller that ignores the result would follow
  // whatever they held before.
  return E_NOTIMPL;
}
