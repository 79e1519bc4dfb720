// Multishape information, PDM to CATIA: the multishape data structure of a
// root part ("KdnMultishapeInfo") is walked together with the product tree
// below the root product; every instance that has an information node is
// marked as a multishape node, gets the node's attributes and, unless a walk
// of this run placed it already, the node's position.
//
// The tree synchronisation asks for this at every node pair of a load; the
// structure of a part is built once from its text and kept by PDM key while
// the text stays the same.

#include <map>
#include <string>

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The multishape data structures built in this process, by PDM key of the
// part, with the text each was built from. A changed text builds anew.
struct MsCachedStructure {
  // Serves as the entry's version: the structure is handed out only while the part's present text
  // equals this one.
  CATUnicodeString usText;
  // Each hit hands out this same node, not a copy, so a change made to it through one caller would
  // be met by the next.
  KDNIInfoNode_var spIInfoNodeOnRoot;
};
// Upper limit of the cache. It is emptied as a whole when full, so no order of use has to be kept;
// the only cost is that parts met again are built again.
const size_t kMsCacheMaxParts = 4096;

// The map is created at the first call and lives as long as the process, so it outlasts a single
// load. The reference gives callers the one shared map to change.
std::map<std::u16string, MsCachedStructure>& MsStructureCache() {
  static std::map<std::u16string, MsCachedStructure> Cache;
  return Cache;
}

// The part's multishape data structure, as KDNInfoUtil builds it; a failure
// of the build is returned as it is and nothing is kept.
HRESULT MsGetDataStructure(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart, KDNIInfoNode_var* pspIInfoNodeOnRoot) {
  const KDNIPdmNode_var spIPdmNode(spIPdmObjNodeOnPart);
  // Without this interface there is neither a key nor a text to compare, so the structure is built
  // directly and the cache is left alone.
  if (!spIPdmNode) return KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnPart, pspIInfoNodeOnRoot);
  CATUnicodeString usText;
  const HRESULT hrText = spIPdmNode->GetKdnInfoAttr("KdnMultishapeInfo", &usText, FALSE, NULL, TRUE);
  // A text that cannot be read is not a failure of this function. It only rules out a hit, and the
  // build below gives the result.
  KDNErrorUtil::ForgetError(hrText);
  std::map<std::u16string, MsCachedStructure>& Cache = MsStructureCache();
  const std::u16string Key = spIPdmNode->GetPdmKey().GetUnits();
  // An empty or unreadable text is no proof that nothing changed, so such a part is built anew at
  // each call.
  if (SUCCEEDED(hrText) && usText.GetLengthInChar() > 0) {
    const auto it = Cache.find(Key);
    // The test for an empty handle matters because a build may succeed without giving a structure;
    // such an entry is stored but not served.
    if (it != Cache.end() && it->second.usText == usText && !!it->second.spIInfoNodeOnRoot) {
      *pspIInfoNodeOnRoot = it->second.spIInfoNodeOnRoot;
      return S_OK;
    }
  }
  // The old entry goes before the build, so a failed build cannot leave a structure behind that
  // belongs to an outdated text.
  Cache.erase(Key);
  // Built into a local handle, so the caller's handle stays untouched when the build fails.
  KDNIInfoNode_var spIInfoNodeOnRoot;
  const HRESULT hr = KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnPart, &spIInfoNodeOnRoot);
  if (FAILED(hr)) return hr;
  // The size is tested after the erase above, so renewing a part in a full cache clears nothing:
  // 4096 entries less its own leave 4095. A part new to a full cache empties it and is then the
  // single entry.
  if (Cache.size() >= kMsCacheMaxParts) Cache.clear();
  Cache[Key] = MsCachedStructure{usText, spIInfoNodeOnRoot};
  *pspIInfoNodeOnRoot = spIInfoNodeOnRoot;
  return S_OK;
}

}  // namespace

// Collects what the walk needs from the root pair and starts it at the root product. A root
// without a main CATIA file is a failure, whereas a part without multishape structure is ordinary
// and ends with OK, leaving the tree unmarked.
HRESULT KDNSyncUtil::SetMultishapeInfo(const KDNIRepNode_var& spIRepNodeOnRoot, CATIProduct_var* pspIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetMultishapeInfo");
  KDN_CHECK_VAR(spIRepNodeOnRoot);
  KDN_CHECK_ASSERT(pspIProductOnRoot != NULL);

  unsigned char bMainFileExists = FALSE;
  KDNIRepNode_var spIRepNodeOnMainFile;
  KDN_CHECK_HR(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnRoot, &bMainFileExists, &spIRepNodeOnMainFile,
                                                              NULL, NULL),
               "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
  if (!bMainFileExists || !spIRepNodeOnMainFile) {
    KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfo -> no main CATIA file node for '",
                   KDNTraceUtil::GetNodeString(spIRepNodeOnRoot), "'");
    KDN_RETURN_FAIL;
  }
  KDNIPdmNode_var spIPdmNodeOnMainFile, spIPdmNodeOnRoot;
  KDN_CHECK_HR(spIRepNodeOnMainFile->GetPdmNode(&spIPdmNodeOnMainFile, 1, NULL), "spIRepNodeOnMainFile->GetPdmNode");
  KDN_CHECK_HR(spIRepNodeOnRoot->GetPdmNode(&spIPdmNodeOnRoot, 1, NULL), "spIRepNodeOnRoot->GetPdmNode");

  const KDNIPsnNode_var spIPsnNodeOnRoot(*pspIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  const KDNIPdmObjNode_var spIPdmObjNodeOnRootPart(spIPdmNodeOnRoot);
  KDN_CHECK_VAR(spIPdmObjNodeOnRootPart);

  KDNIInfoNode_var spIInfoNodeOnRoot;
  HRESULT hr = MsGetDataStructure(spIPdmObjNodeOnRootPart, &spIInfoNodeOnRoot);
  // Both conditions are needed, as a successful build may still leave the handle empty.
  const bool bWalk = SUCCEEDED(hr) && !!spIInfoNodeOnRoot;
  if (!bWalk) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfo -> no 'KDNInfoUtil::GetMultishapeInfoDataStructure' for ",
                   KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRootPart));
  }

  const KDNIPdmObjNode_var spIPdmObjNodeOnRootCadObj(spIPdmNodeOnMainFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnRootCadObj);

  CATHashTabKDNHashTableStringValue SpecificCadFilesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  // Declared after the table and therefore destroyed before it, so the table still exists while
  // its owner ends. Swapping the two declarations would break that.
  KDNHashTableOwner Owner(&SpecificCadFilesHt);
  hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNodeOnRootCadObj, &SpecificCadFilesHt);
  // The walk goes on without these entries; the methods below hand the table through and print it
  // to the trace, but decide nothing by it.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfo -> 'KDNInfoUtil::GetSpecificCadFilesHt' not successful for ",
                   KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRootCadObj));
  }
  // Only here does a part without a structure leave, so the checks of the CAD object above apply
  // to it as well.
  if (!bWalk) KDN_RETURN_OK;

  KDNIPsnNode_var spIPsnNodeOnCurrent = spIPsnNodeOnRoot;
  KDN_CHECK_HR(SetMultishapeInfoToPsnTree(spIPsnNodeOnRoot, spIPdmObjNodeOnRootPart, spIPdmObjNodeOnRootCadObj,
                                          spIInfoNodeOnRoot, SpecificCadFilesHt, &spIPsnNodeOnCurrent),
               "KDNSyncUtil::SetMultishapeInfoToPsnTree");
  KDN_RETURN_OK;
}

// Walks product tree and information tree in step, depth first: children are matched by instance
// name, then marked, placed if still unplaced, and entered with their own information node. The
// root arguments stay the same at all depths. A failed check inside a child ends the whole walk,
// while a child without an information node is only passed over.
HRESULT KDNSyncUtil::SetMultishapeInfoToPsnTree(const KDNIPsnNode_var& spIPsnNodeOnRoot,
                                                const KDNIPdmObjNode_var& spIPdmObjNodeOnRootPart,
                                                const KDNIPdmObjNode_var& spIPdmObjNodeOnRootCadObj,
                                                const KDNIInfoNode_var& spIInfoNode,
                                                const CATHashTabKDNHashTableStringValue& SpecificCadFilesHt,
                                                KDNIPsnNode_var* pspIPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetMultishapeInfoToPsnTree");
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  KDN_CHECK_VAR(spIPdmObjNodeOnRootPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnRootCadObj);
  KDN_CHECK_ASSERT(pspIPsnNode != NULL);
  const KDNIPsnNode_var spIPsnNode = *pspIPsnNode;
  KDN_CHECK_VAR(spIPsnNode);

  HRESULT hr = spIPsnNode->DeleteMessagesFromPdm();
  KDNErrorUtil::ForgetError(hr);

  CATListValCATBaseUnknown_var DirectChildNodes, NextInfoNodes;
  KDN_CHECK_HR(spIPsnNode->GetDirectChildren(&DirectChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                             KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNode->GetDirectChildren");
  KDN_CHECK_HR(spIInfoNode->GetChildNodes(&NextInfoNodes), "spIInfoNode->GetChildNodes");
  KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnTree -> DirectChildNodes.Size():", DirectChildNodes.Size(),
                 ", NextInfoNodes.Size():", NextInfoNodes.Size());
  // Serves the trace alone, so its failure is traced and the walk continues.
  hr = PrintMultishapeInstanceInfo(DirectChildNodes, spIInfoNode);
  if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "KDNSyncUtil::PrintMultishapeInstanceInfo");
  // End of the recursion: with no information nodes below this one, no child could find a match.
  if (NextInfoNodes.Size() == 0) {
    KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnTree -> done, returning");
    KDN_RETURN_OK;
  }

  // The product tree leads the loop, so an information node without an instance of its name is
  // passed over silently.
  for (int i = 1; i <= DirectChildNodes.Size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChild(DirectChildNodes[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    KDNIInfoNode_var spIInfoNodeOnChild;
    hr = GetInfoNodeForPsnInstance(spIPsnNodeOnChild, spIInfoNode, &spIInfoNodeOnChild);
    if (FAILED(hr) || !spIInfoNodeOnChild) {
      KDNErrorUtil::ForgetError(hr);
      // Skips the whole subtree of this instance, because deeper information nodes can be reached
      // only through the one missing here.
      continue;
    }
    hr = spIPsnNodeOnChild->DeleteMessagesFromPdm();
    KDNErrorUtil::ForgetError(hr);
    KDN_CHECK_HR(SetMultishapeInfoToPsnNode(spIPsnNodeOnRoot, spIPdmObjNodeOnRootPart, spIPdmObjNodeOnRootCadObj,
                                            spIInfoNodeOnChild, SpecificCadFilesHt, &spIPsnNodeOnChild),
                 "KDNSyncUtil::SetMultishapeInfoToPsnNode");

    CATUnicodeString usCurrentUpdateContext;
    // Depends on the root part only, so each instance placed in this walk carries the same mark.
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnRootPart, &usCurrentUpdateContext, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    CATUnicodeString usNodeUpdateContext, usInstanceName;
    KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeGetUpdatedInContext(&usNodeUpdateContext, FALSE),
                 "spIPsnNodeOnChild->MultishapeGetUpdatedInContext");
    KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usInstanceName, NULL, NULL, NULL),
                 "spIPsnNodeOnChild->GetInstanceName");
    KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnTree -> usInstanceName:'", usInstanceName, "', node:'",
                   KDNTraceUtil::GetNodeString(spIPsnNodeOnChild), "' -> node update context:'", usNodeUpdateContext,
                   "', current update context:'", usCurrentUpdateContext, "'");

    // The first walk to reach a node places it. For root part number "R1" the first visit reads an
    // empty context, moves the node and stores "R1"; a later visit, from this root or another,
    // finds "R1" and leaves the position alone. Attributes are written at each visit.
    if (usNodeUpdateContext.GetLengthInChar() > 0) {
      KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnTree -> not setting the position");
    } else {
      CATUnicodeString usTrafoMatrix;
      KDN_CHECK_HR(spIInfoNodeOnChild->GetAttr("TM", &usTrafoMatrix, 1), "spIInfoNodeOnChild->GetAttr(TM)");
      CATIProduct_var spIProductOnChild(spIPsnNodeOnChild);
      KDN_CHECK_VAR(spIProductOnChild);
      // The empty PDM node makes SetTransformationMatrix use the matrix text. An empty text is
      // accepted there without a move, and the node is marked as placed all the same.
      KDN_CHECK_HR(SetTransformationMatrix(KDNIPdmNode_var(), &spIProductOnChild, usTrafoMatrix),
                   "KDNSyncUtil::SetTransformationMatrix");
      // Marked after the move, so an instance whose move failed does not count as placed.
      KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeSetUpdatedInContext(usCurrentUpdateContext, TRUE),
                   "spIPsnNodeOnChild->MultishapeSetUpdatedInContext");
    }

    // Entered also when the position was left alone, since nodes further down may still need their
    // attributes or a position.
    KDN_CHECK_HR(SetMultishapeInfoToPsnTree(spIPsnNodeOnRoot, spIPdmObjNodeOnRootPart, spIPdmObjNodeOnRootCadObj,
                                            spIInfoNodeOnChild, SpecificCadFilesHt, &spIPsnNodeOnChild),
                 "KDNSyncUtil::SetMultishapeInfoToPsnTree");
  }
  KDN_RETURN_OK;
}

// Marks one instance and fills its multishape attributes: four are copied from the information
// node under the same names, two are derived from the root and the node type. Position and
// children are left to SetMultishapeInfoToPsnTree.
HRESULT KDNSyncUtil::SetMultishapeInfoToPsnNode(const KDNIPsnNode_var& spIPsnNodeOnRoot,
                                                const KDNIPdmObjNode_var& spIPdmObjNodeOnRootPart,
                                                const KDNIPdmObjNode_var& spIPdmObjNodeOnRootCadObj,
                                                const KDNIInfoNode_var& spIInfoNode,
                                                const CATHashTabKDNHashTableStringValue& SpecificCadFilesHt,
                                                KDNIPsnNode_var* pspIPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetMultishapeInfoToPsnNode");
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  KDN_CHECK_VAR(spIPdmObjNodeOnRootPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnRootCadObj);
  KDN_CHECK_VAR(spIInfoNode);
  KDN_CHECK_ASSERT(pspIPsnNode != NULL);
  const KDNIPsnNode_var spIPsnNode = *pspIPsnNode;
  KDN_CHECK_VAR(spIPsnNode);

  CATUnicodeString usInfoNodeText;
  // The text is used only in the trace line below, so a failure here has no effect on the node.
  HRESULT hr = spIInfoNode->ToString(&usInfoNodeText, 0, "");
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnNode -> processing '", KDNTraceUtil::GetNodeString(spIPsnNode),
                 "', info node '", usInfoNodeText, "', root '", KDNTraceUtil::GetNodeString(spIPsnNodeOnRoot),
                 "', root part '", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRootPart), "', root CAD object '",
                 KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRootCadObj), "'");
  KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnNode -> SpecificCadFilesHt:");
  KDNTraceUtil::PrintHashTable(SpecificCadFilesHt, TRUE, TRUE, "", FALSE);

  KDN_CHECK_HR(spIPsnNode->SetIsMultishapeNode(TRUE), "spIPsnNode->SetIsMultishapeNode");
  // A second, changeable handle to the same node, because InfoNodeAttrToMultishapeAttr takes a
  // pointer to its handle and spIPsnNode is const.
  KDNIPsnNode_var spIPsnNodeToWrite = spIPsnNode;
  const char* const Copied[] = {"OP", "MP", "OF", "MF"};
  for (const char* pcName : Copied)
    KDN_CHECK_HR(InfoNodeAttrToMultishapeAttr(pcName, spIInfoNode, &spIPsnNodeToWrite),
                 "KDNSyncUtil::InfoNodeAttrToMultishapeAttr");

  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
  CATUnicodeString usCorrespondingCadCatiaPartNumber;
  // The number depends on the kind of node: a CATProduct takes the root's CATIA part number, a
  // CATPart its own "MP" value. With root number "R1" and "MP" equal to "M7", a product gets "R1"
  // and a part "M7"; for other types the number stays empty.
  if (usPsnNodeType == usCATPRODUCT) {
    KDN_CHECK_HR(spIPsnNodeOnRoot->GetCatiaPartNumber(&usCorrespondingCadCatiaPartNumber, FALSE),
                 "spIPsnNodeOnRoot->GetCatiaPartNumber");
  } else if (usPsnNodeType == usCATPART) {
    KDN_CHECK_HR(spIInfoNode->GetAttr("MP", &usCorrespondingCadCatiaPartNumber, 1), "spIInfoNode->GetAttr(MP)");
  }
  KDN_TRACE_LINE("KDNSyncUtil::SetMultishapeInfoToPsnNode -> usCorrespondingCadCatiaPartNumber:'",
                 usCorrespondingCadCatiaPartNumber, "'");
  // An empty number is not written, so a value the attribute already has is not overwritten with
  // nothing.
  if (usCorrespondingCadCatiaPartNumber.GetLengthInChar() > 0)
    KDN_CHECK_HR(spIPsnNode->SetMultishapeAttr("CorrespondingCadCatiaPartNumber", usCorrespondingCadCatiaPartNumber,
                                               TRUE),
                 "spIPsnNode->SetMultishapeAttr(CorrespondingCadCatiaPartNumber)");

  CATUnicodeString usContextPartNumber;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(spIPsnNodeOnRoot, &usContextPartNumber, NULL),
               "KDNPsnTreeUtil::GetMultishapeCatiaPartNumber");
  // Unlike the attribute above, this one is written without a test for an empty value.
  KDN_CHECK_HR(spIPsnNode->SetMultishapeAttr("ContextPartNumber", usContextPartNumber, TRUE),
               "spIPsnNode->SetMultishapeAttr(ContextPartNumber)");
  KDN_RETURN_OK;
}

// Copies one attribute without changing name or value. The value is read first, so a failed read
// leaves the product node's attribute as it was.
HRESULT KDNSyncUtil::InfoNodeAttrToMultishapeAttr(const CATUnicodeString& usAttrName,
                                                  const KDNIInfoNode_var& spIInfoNode, KDNIPsnNode_var* pspIPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::InfoNodeAttrToMultishapeAttr");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_VAR(spIInfoNode);
  KDN_CHECK_ASSERT(pspIPsnNode != NULL);
  const KDNIPsnNode_var spIPsnNode = *pspIPsnNode;
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usValue;
  KDN_CHECK_HR(spIInfoNode->GetAttr(usAttrName, &usValue, 1), "spIInfoNode->GetAttr");
  KDN_TRACE_LINE("KDNSyncUtil::InfoNodeAttrToMultishapeAttr -> '", KDNTraceUtil::GetNodeString(spIPsnNode), "': '",
                 usAttrName, "' -> '", usValue, "'");
  KDN_CHECK_HR(spIPsnNode->SetMultishapeAttr(usAttrName, usValue, TRUE), "spIPsnNode->SetMultishapeAttr");
  KDN_RETURN_OK;
}

// Finds the child of the parent's information node that bears the instance's name, so the match
// depends on equal names and not on the order of the children. Renaming an instance in CATIA alone
// would lose its information node.
HRESULT KDNSyncUtil::GetInfoNodeForPsnInstance(const KDNIPsnNode_var& spIPsnNodeOnInstance,
                                               const KDNIInfoNode_var& spIInfoNodeOnParent,
                                               KDNIInfoNode_var* pspIInfoNodeOnInstance) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetInfoNodeForPsnInstance");
  KDN_CHECK_VAR(spIPsnNodeOnInstance);
  KDN_CHECK_ASSERT(pspIInfoNodeOnInstance != NULL);
  KDN_CHECK_VAR(spIInfoNodeOnParent);
  CATUnicodeString usInstanceName;
  KDN_CHECK_HR(spIPsnNodeOnInstance->GetInstanceName(&usInstanceName, NULL, NULL, NULL),
               "spIPsnNodeOnInstance->GetInstanceName");
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spIInfoNodeOnParent->ChildNodeExists(usInstanceName, &bExists, pspIInfoNodeOnInstance),
               "spIInfoNodeOnParent->ChildNodeExists");
  // A missing node is returned as failure. The walk treats it like a name that could not be read:
  // either way the child is skipped.
  if (!bExists || !*pspIInfoNodeOnInstance) {
    KDN_TRACE_LINE("KDNSyncUtil::GetInfoNodeForPsnInstance -> no info node found for ",
                   KDNTraceUtil::GetNodeString(spIPsnNodeOnInstance), " (instance name:'", usInstanceName, "')");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Writes the names from both sides of one level to the trace, so a failed match can be seen by
// comparing the two lists. It changes neither tree.
HRESULT KDNSyncUtil::PrintMultishapeInstanceInfo(const CATListValCATBaseUnknown_var& PsnNodes,
                                                 const KDNIInfoNode_var& spIInfoNodeOnParent) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::PrintMultishapeInstanceInfo");
  KDN_CHECK_VAR(spIInfoNodeOnParent);
  for (int i = 1; i <= PsnNodes.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(PsnNodes[i]);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(spIPsnNode->GetInstanceName(&usInstanceName, NULL, NULL, NULL), "spIPsnNode->GetInstanceName");
    KDN_TRACE_LINE("KDNSyncUtil::PrintMultishapeInstanceInfo -> PSN node ", i, "/", PsnNodes.Size(),
                   ": instance name:'", usInstanceName, "'");
  }
  CATListValCATBaseUnknown_var NextNodes;
  KDN_CHECK_HR(spIInfoNodeOnParent->GetChildNodes(&NextNodes), "spIInfoNodeOnParent->GetChildNodes");
  for (int i = 1; i <= NextNodes.Size(); i++) {
    const KDNIInfoNode_var spIInfoNode(NextNodes[i]);
    KDN_CHECK_VAR(spIInfoNode);
    CATUnicodeString usInstanceName;
    // The information node's side of the comparison; the product side above gets its name from
    // GetInstanceName.
    KDN_CHECK_HR(spIInfoNode->GetAttr("IN", &usInstanceName, 0), "spIInfoNode->GetAttr(IN)");
    KDN_TRACE_LINE("KDNSyncUtil::PrintMultishapeInstanceInfo -> info node ", i, "/", NextNodes.Size(),
                   ": instance name:'", usInstanceName, "'");
  }
  KDN_RETURN_OK;
}
