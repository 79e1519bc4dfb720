// Multishape information, CATIA to PDM: after an update has uploaded the
// CATIA files, the current positions of the instances below a reference are
// written back into the "TM" attributes of the part's multishape data
// structure; the update sends the structure when its text changed.
//
// A position counts as changed when the text the instance's current position
// writes differs from the stored "TM" text.

#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

// Walks the CATIA instances below a node and the matching info nodes in step, paired by instance
// name, and calls itself for each pair it does not skip. A changed position is written into the
// info node in place, and the instance is then marked with the update context; a mark found on a
// later visit ends the descent at that instance. Both handles must be non-null. A failing call
// ends the walk, and attributes written before it stay written.
HRESULT KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(const KDNIPsnNode_var& spIPsnNodeOnParent,
                                                     KDNIInfoNode_var* pspIInfoNode,
                                                     const CATUnicodeString& usUpdateContext) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree");
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  const KDNIInfoNode_var spIInfoNode = *pspIInfoNode;
  KDN_CHECK_VAR(spIInfoNode);

  // The text serves the trace below, yet an info node that cannot be turned into text still ends
  // the walk here.
  CATUnicodeString usInfoText;
  KDN_CHECK_HR(spIInfoNode->ToString(&usInfoText, 1, ""), "spIInfoNode->ToString");
  KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> '", KDNTraceUtil::GetNodeString(spIPsnNodeOnParent),
                 "': '", usInfoText, "'");

  CATListValCATBaseUnknown_var DirectChildNodes, NextInfoNodes;
  KDN_CHECK_HR(spIPsnNodeOnParent->GetDirectChildren(&DirectChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                     TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnParent->GetDirectChildren");
  KDN_CHECK_HR(spIInfoNode->GetChildNodes(&NextInfoNodes), "spIInfoNode->GetChildNodes");
  KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> DirectChildNodes.Size():", DirectChildNodes.Size(),
                 ", NextInfoNodes.Size():", NextInfoNodes.Size());
  // The recursion stops at a node without info children: nothing below it can be paired, however
  // many CATIA children it has.
  if (NextInfoNodes.Size() == 0) {
    KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> done, returning");
    KDN_RETURN_OK;
  }

  for (int i = 1; i <= DirectChildNodes.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(DirectChildNodes[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usInstanceName, NULL, NULL, NULL),
                 "spIPsnNodeOnChild->GetInstanceName");
    CATBoolean bExists = FALSE;
    KDNIInfoNode_var spIInfoNodeOnChild;
    KDN_CHECK_HR(spIInfoNode->ChildNodeExists(usInstanceName, &bExists, &spIInfoNodeOnChild),
                 "spIInfoNode->ChildNodeExists");
    // An instance without an info node is passed over with its whole subtree, because the
    // recursive call comes later in this pass. With CATIA children A.1 and B.1 and an info node
    // for B.1 alone, A.1 is skipped and B.1 goes on.
    if (!bExists || !spIInfoNodeOnChild) {
      KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> usInstanceName:'", usInstanceName,
                     "' -> no info node -> continue");
      continue;
    }
    CATUnicodeString usNodeUpdateContext;
    KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeGetUpdatedInContext(&usNodeUpdateContext, FALSE),
                 "spIPsnNodeOnChild->MultishapeGetUpdatedInContext");
    KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> usInstanceName:'", usInstanceName,
                   "', node update context:'", usNodeUpdateContext, "', current update context:'", usUpdateContext,
                   "'");
    // A non-empty context skips the instance and everything below it. The mark is set further down
    // when the position text changed, so an unchanged instance stays unmarked and is compared
    // again if it is met again.
    if (usNodeUpdateContext.GetLengthInChar() > 0) {
      KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> continue");
      continue;
    }

    CATUnicodeString usStoredMatrix;
    KDN_CHECK_HR(spIInfoNodeOnChild->GetAttr("TM", &usStoredMatrix, 0), "spIInfoNodeOnChild->GetAttr(TM)");
    const CATIProduct_var spIProductOnChild(spIPsnNodeOnChild);
    KDN_CHECK_VAR(spIProductOnChild);
    CATUnicodeString usCurrentMatrix;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(spIProductOnChild, &usCurrentMatrix),
                 "KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode");
    if (usStoredMatrix != usCurrentMatrix) {
      KDN_TRACE_LINE("KDNSyncUtil::UpdateMultishapeInfoFromPsnTree -> trafo matrix: '", usStoredMatrix, "' -> '",
                     usCurrentMatrix, "'");
      // The attribute is set before the mark, so an instance whose write fails is not left marked
      // as updated.
      KDN_CHECK_HR(spIInfoNodeOnChild->SetAttr("TM", usCurrentMatrix, 1), "spIInfoNodeOnChild->SetAttr(TM)");
      KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeSetUpdatedInContext(usUpdateContext, TRUE),
                   "spIPsnNodeOnChild->MultishapeSetUpdatedInContext");
    }
    // The descent does not depend on a change at this level: a part may have moved inside an
    // assembly that itself stayed in place.
    KDN_CHECK_HR(UpdateMultishapeInfoFromPsnTree(spIPsnNodeOnChild, &spIInfoNodeOnChild, usUpdateContext),
                 "KDNSyncUtil::UpdateMultishapeInfoFromPsnTree");
  }
  KDN_RETURN_OK;
}
