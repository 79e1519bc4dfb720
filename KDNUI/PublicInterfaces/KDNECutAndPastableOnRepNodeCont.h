#ifndef KDNECutAndPastableOnRepNodeCont_h
#define KDNECutAndPastableOnRepNodeCont_h
// The clipboard part of a PDM window's tree-node container (data extension
// of the late type "KDNRepNodeCont", CATICutAndPastable): CATIA's own copy,
// paste and delete commands work in PDM windows through it. The one format
// is "KDNRepNode".
//
// Copy (Extract) puts the PDM nodes of the selected tree nodes into the
// session's clipboard and remembers the selected nodes for the copy
// position; a single relation cannot be copied and then leaves the clipboard
// as it was. Paste onto one node asks the session's create-relation dialog
// for relations from that node to the clipboard's nodes (one PDM class
// only; below a multi-quantity relation the user decides whether positions
// are passed on); an empty clipboard is refused. Paste with nothing
// selected shows the clipboard's nodes as further roots of the current PDM
// window. Remove deletes the selected PDM objects and relations on the
// server after one question: nodes whose type lacks the context action
// "DeleteItem" (or whose schema node cannot be read) stop the whole
// removal, objects used in a structure open in the session are left out.
// Paste and Remove refuse while an asynchronous request runs. Nothing else
// of this class talks to the server.
//
// Every failure is shown once: by the caught-error display when the
// information list of the action is empty, else the list is shown.
//
// Main thread only; the state lives in the session object.

#include "CATBaseUnknown.h"
#include "CATICutAndPastable.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNIRepNode.h"

class KDNECutAndPastableOnRepNodeCont : public CATICutAndPastable {
  CATDeclareClass;

 public:
  KDNECutAndPastableOnRepNodeCont();
  ~KDNECutAndPastableOnRepNodeCont() override;

  CATListPtrCATFormat ListExtractFormats(const CATListValCATBaseUnknown_var* pObjects) override;
  int BoundaryExtract(CATListValCATBaseUnknown_var& Objects, const CATListValCATBaseUnknown_var* pObjectsToAdd,
                      const CATFormat* pFormat) override;
  CATBaseUnknown_var Extract(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;
  CATListPtrCATFormat ListPasteFormats(const CATBaseUnknown_var& spClipboard) override;
  CATListValCATBaseUnknown_var Paste(CATListValCATBaseUnknown_var& Objects, CATListValCATBaseUnknown_var* iToCurObjects,
                                     const CATFormat* pFormat) override;
  int Create(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;
  int Update(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;
  CATListPtrCATFormat ListLinkFormats(const CATBaseUnknown_var& spClipboard) override;
  CATListValCATBaseUnknown_var Link(CATListValCATBaseUnknown_var& Objects, CATListValCATBaseUnknown_var* pTargets,
                                    const CATFormat* pFormat) override;
  CATListPtrCATFormat ListRemoveFormats(const CATListValCATBaseUnknown_var* pObjects) override;
  int BoundaryRemove(CATListValCATBaseUnknown_var& Objects, const CATListValCATBaseUnknown_var* pObjectsToAdd,
                     const CATFormat* pFormat) override;
  // The number of PDM nodes deleted on the server.
  int Remove(CATListValCATBaseUnknown_var& Objects, const CATFormat* pFormat) override;

  // ---- the removal (one tree node; several or none) ----
  HRESULT RemoveSingleNode(KDNIRepNode_var* pspIRepNodeToBeRemoved, int* pNumberOfRemovedNodes);
  HRESULT RemoveNodeList(const CATListValCATBaseUnknown_var& RepNodes, int* pNumberOfRemovedNodes);
  HRESULT RemoveNode(KDNIRepNode_var* pspIRepNodeToBeRemoved);
  // Whether every PDM node's type grants the context action "DeleteItem";
  // the first that does not (or whose schema node cannot be read) ends the
  // check with the flag false and its display class name (its text when
  // the class is unknown). A node that is no PDM node fails, the flag false
  // and the node named.
  static HRESULT CheckForDeletePermission(const CATListValCATBaseUnknown_var& PdmNodes,
                                          CATBoolean* pbAllNodesCanBeDeleted,
                                          CATUnicodeString* pusNodeTypeWithoutDeletePermission);

 private:
  static CATListPtrCATFormat RepNodeFormat();
  // The check, and its information to the user when it refuses.
  static HRESULT CheckForDeletePermissionOrInform(const CATListValCATBaseUnknown_var& PdmNodes, CATBoolean* pbGranted);
  // Paste onto one target node (nothing sent when the user cancels at the
  // position question; false when the target is no tree node, and the paste
  // then ends without its information list), and into the current PDM window.
  static bool PasteOntoNode(int iFromListSize, const CATBaseUnknown_var& spTarget,
                            const CATListValCATBaseUnknown_var& ExtractedRepNodes);
  static void PasteIntoCurrentWindow(const CATListValCATBaseUnknown_var& ExtractedRepNodes);
  // The objects used in a structure open in the session are taken out of
  // the two parallel lists, each reported with its information.
  static HRESULT LeaveOutUsedObjects(CATListValCATBaseUnknown_var* pPdmObjNodes,
                                     CATListValCATBaseUnknown_var* pObjRepNodes);
};

#endif
