// The "synchronizeSubParts" request of a product and its sending.
//
// A request whose answer was not applied may have been carried out by the
// server all the same: before the differences are sent again, the part's
// structure relations are read from the server, and what it holds already is
// left out.

#include "KDNSyncSubPartsMgr.h"

#include <map>
#include <set>

#include "CATMathTransformation.h"
#include "KDNAdditionalChildren.h"
#include "KDNCatiaProperties.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNMissingChildren.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncToBomBomChildren.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The records of one request, whose positions and property sets are freed
// with them.
struct SubPartRecords {
  // The two lists hold raw pointers to positions and property sets that they share with the lists
  // filtered from them in BuildRequest.
  KDNAdditionalChildren Additional;
  KDNMissingChildren Missing;
  SubPartRecords() = default;
  // A copy would hold the same raw pointers and free them a second time, so copying is ruled out.
  SubPartRecords(const SubPartRecords&) = delete;
  SubPartRecords& operator=(const SubPartRecords&) = delete;
  // Freeing in the destructor covers the early returns of the checks in BuildRequest as well as
  // its normal end.
  ~SubPartRecords() { KDNSyncSubPartsMgr::FreeSubPartRecordData(&Additional, &Missing); }
};

// The names of a "{a} {b}" list of a missing multi-quantity child.
CATListValCATUnicodeString SubPartBracedNames(const CATUnicodeString& usText) {
  CATListValCATUnicodeString Names;
  // In "{Bolt.1} {Bolt.2}" the first pair of braces is at 0 and 7, which gives the 6 characters
  // from 1 on, "Bolt.1"; the search goes on at 8 and finds "Bolt.2" between 9 and 16. An opening
  // brace without a closing one ends the list, and text without braces gives an empty list.
  int iAt = 0;
  while ((iAt = usText.SearchSubString("{", iAt)) >= 0) {
    const int iEnd = usText.SearchSubString("}", iAt);
    if (iEnd < 0) break;
    Names.Append(usText.SubString(iAt + 1, iEnd - iAt - 1));
    iAt = iEnd + 1;
  }
  return Names;
}

// The names of the instances a request adds (its additional children) and
// removes (its missing children, a multi-quantity one by each of its names,
// and the deleted surplus instances).
HRESULT SubPartSentNames(const KDNAdditionalChildren& Additional, const KDNMissingChildren& Missing,
                         const CATListValCATUnicodeString& DeletedSurplusNames, CATListValCATUnicodeString* pAdded,
                         CATListValCATUnicodeString* pRemoved) {
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::BuildRequest");
  // Either output list may be NULL, and its loop is then skipped. The getter hands out the whole
  // record, of which only the name is used here.
  for (int i = 1; pAdded && i <= Additional.Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    CATMathTransformation* pTrafo = NULL;
    KDNPartToPartRelInstanceInfo RelInstanceInfo;
    KDNCatiaProperties* pCatiaProperties = NULL;
    CATUnicodeString usType, usName;
    KDN_CHECK_HR(Additional.GetAdditionalChild(i, spIPdmNode, pTrafo, &usType, &usName, RelInstanceInfo,
                                               pCatiaProperties),
                 "Additional.GetAdditionalChild");
    pAdded->Append(usName);
  }
  for (int i = 1; pRemoved && i <= Missing.Size(); i++) {
    // Of the seven texts, this file evaluates the one at index 1, the relation key, the one at 4,
    // which is "multi" for a multi-quantity child, and the one at 5, the instance name.
    CATUnicodeString usTexts[7];
    KDNCatiaProperties* pCatiaProperties = NULL;
    KDN_CHECK_HR(Missing.GetMissingChild(i, &usTexts[0], &usTexts[1], &usTexts[2], &usTexts[3], &usTexts[4],
                                         &usTexts[5], &usTexts[6], pCatiaProperties),
                 "Missing.GetMissingChild");
    // A multi-quantity relation stands for several instances, so its names come from the property
    // set; without a property set the single name has to do.
    if (usTexts[4] == "multi" && pCatiaProperties) {
      CATUnicodeString usNames;
      KDN_CHECK_HR(pCatiaProperties->GetCatiaInstanceNames(&usNames), "pCatiaProperties->GetCatiaInstanceNames");
      pRemoved->Append(SubPartBracedNames(usNames));
    } else {
      pRemoved->Append(usTexts[5]);
    }
  }
  if (pRemoved) pRemoved->Append(DeletedSurplusNames);
  KDN_RETURN_OK;
}

// A list of names for a message: joined by ", ", "-" for none.
CATUnicodeString SubPartNamesText(const CATListValCATUnicodeString& Names) {
  CATUnicodeString usText;
  for (int i = 1; i <= Names.Size(); i++) {
    if (i > 1) usText += ", ";
    usText += Names[i];
  }
  return Names.Size() > 0 ? usText : CATUnicodeString("-");
}

}  // namespace

struct KDNSyncSubPartsMgr::ServerBom {
  // Relation key -> the instance names it holds.
  std::map<CATUnicodeString, std::set<CATUnicodeString>> NamesByRelation;
  // (child part key, instance name) of every instance.
  std::set<std::pair<CATUnicodeString, CATUnicodeString>> ChildNames;
  // All instance names whatever their relation or child; deleted surplus instances are checked
  // against this set because only their names are known.
  std::set<CATUnicodeString> Names;

  // Part and name must match together. If the server holds "Bolt.1" for part A, an additional
  // "Bolt.1" for part B is not held and is still sent.
  bool HoldsChild(const CATUnicodeString& usChildPartKey, const CATUnicodeString& usName) const {
    return ChildNames.count(std::make_pair(usChildPartKey, usName)) > 0;
  }
  // Whether the relation is there and holds one of the names (any, when none
  // is given).
  bool HoldsRelation(const CATUnicodeString& usKey, const CATListValCATUnicodeString& InstanceNames) const {
    // For a relation holding Bolt.1 and Bolt.2, the names Bolt.2 and Bolt.3 give true and Bolt.3
    // alone gives false. An unknown key gives false even when no names are asked for.
    const auto it = NamesByRelation.find(usKey);
    if (it == NamesByRelation.end()) return false;
    if (InstanceNames.Size() == 0) return true;
    for (int i = 1; i <= InstanceNames.Size(); i++)
      if (it->second.count(InstanceNames[i]) > 0) return true;
    return false;
  }
};

KDNSyncSubPartsMgr::KDNSyncSubPartsMgr() { KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::KDNSyncSubPartsMgr"); }

KDNSyncSubPartsMgr::~KDNSyncSubPartsMgr() { KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::~KDNSyncSubPartsMgr"); }

HRESULT KDNSyncSubPartsMgr::SynchronizeSubParts(const CATIProduct_var& spIProductOnParent) {
  // The pending mark on the reference links one call to the next. It is set before sending and
  // removed only after the answer is applied and the state recorded, so any failure in between
  // makes the next call read the server's structure before it builds a request.
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::SynchronizeSubParts");
  KDN_CHECK_VAR(spIProductOnParent);
  // A request sent before whose answer was never applied.
  CATUnicodeString usPending;
  const HRESULT hrPending =
      g_KDNLoadManager.GetPsnNodeRefAttr(spIProductOnParent, AnswerPendingAttr(), &usPending, FALSE, TRUE);
  // Failing to read the mark is not an error of the synchronisation: it counts as not pending, and
  // the error is dropped so that it does not surface later.
  KDNErrorUtil::ForgetError(hrPending);
  const bool bPending = SUCCEEDED(hrPending) && usPending == "true";
  ServerBom Server;
  if (bPending) {
    KDN_TRACE_LINE("KDNSyncSubPartsMgr::SynchronizeSubParts", " -> the answer to the last request of ",
                   KDNTraceUtil::GetNodeString(spIProductOnParent), " was not applied: asking the server first");
    // This must come before the request is built: it fills the names the differences are compared
    // with, and it also links the instances to relations that the server already has.
    KDN_CHECK_HR(ReadServerBom(spIProductOnParent, &Server), "ReadServerBom");
  }

  CATUnicodeString usRequest;
  CATListValCATUnicodeString Added, Removed;
  // Only after a pending answer is the server's structure passed in; otherwise the differences go
  // out unfiltered. Added and Removed are filled for the message shown if applying the answer
  // fails.
  KDN_CHECK_HR(BuildRequest(spIProductOnParent, &usRequest, bPending ? &Server : NULL, &Added, &Removed),
               "GetSynchronizeSubPartRequestString");
  // BuildRequest leaves the string untouched when there is nothing to send, so an empty string
  // means no differences.
  if (usRequest.GetLengthInChar() == 0) {
    KDN_TRACE("nothing to synchronise");
    // Without a pending answer there is nothing to catch up on, and the recorded state stays as it
    // is.
    if (!bPending) KDN_RETURN_OK;
    // The server holds every change already.
    KDN_CHECK_HR(RecordSynchronised(spIProductOnParent), "RecordSynchronised");
    // The mark goes last: if recording fails, it is still there and the next call asks the server
    // again.
    KDN_CHECK_HR(g_KDNLoadManager.RemovePsnNodeRefAttr(spIProductOnParent, AnswerPendingAttr(), FALSE, TRUE),
                 "g_KDNLoadManager.RemovePsnNodeRefAttr");
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  // Set before the request leaves, because a failure during sending does not tell whether the
  // server carried it out. If the mark cannot be set, nothing is sent.
  KDN_CHECK_HR(g_KDNLoadManager.SetPsnNodeRefAttr(spIProductOnParent, AnswerPendingAttr(), "true", FALSE, TRUE),
               "g_KDNLoadManager.SetPsnNodeRefAttr");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // A failure here returns with the mark still set, and no message about kept sub-parts is given,
  // since there is no answer to go by.
  KDN_CHECK_HR(ProcessSynchronizeSubPartRequest(usRequest, CATBaseUnknown_var(spIPsnNodeOnParent),
                                                &spIDOMDocumentOnResponse),
               "ProcessSynchronizeSubPartRequest");
  const HRESULT hrApplied =
      KDNSyncUtil::ProcessSynchronizeSubPartResponse(spIProductOnParent, spIDOMDocumentOnResponse, NULL, NULL);
  if (FAILED(hrApplied)) {
    // The server has carried the request out: what it changed stays in PDM
    // (no roll-back of a BOM's sub-parts), and the user reads what.
    CATError* pError = CATError::CATGetLastError(hrApplied);
    // The names come from the request as it was sent, after filtering, so the user does not read
    // about changes that the server had before.
    const HRESULT hrTold = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::SubPartsKeptInPdm(spIProductOnParent->GetPartNumber(), SubPartNamesText(Added),
                                          SubPartNamesText(Removed)),
        TRUE);
    KDN_CHECK_HR_TRACE(hrTold, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    // Failing to show the message must not replace the real error, so it is traced and forgotten,
    // and the error of the answer fetched above is the one returned.
    KDNErrorUtil::ForgetError(hrTold);
    // With no error object to pass on, control falls through to the check below, which returns the
    // failed result itself.
    if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  KDN_CHECK_HR(hrApplied, "KDNSyncUtil::ProcessSynchronizeSubPartResponse");
  // From here on the current children count as synchronised, and later differences are measured
  // against them.
  KDN_CHECK_HR(RecordSynchronised(spIProductOnParent), "RecordSynchronised");
  KDN_CHECK_HR(g_KDNLoadManager.RemovePsnNodeRefAttr(spIProductOnParent, AnswerPendingAttr(), FALSE, TRUE),
               "g_KDNLoadManager.RemovePsnNodeRefAttr");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::RecordSynchronised(const CATIProduct_var& spIProductOnParent) {
  // Called both after an applied answer and when the server turns out to hold every pending
  // change. The flag has to be reset before the save, because while it is set the reference counts
  // as recorded.
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::RecordSynchronised");
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  // The snapshot a load records marks the reference as recorded until the
  // next load; the synchronised state replaces it all the same, or the next
  // transaction would send these differences again and miss later ones.
  KDN_CHECK_HR(g_KDNLoadManager.SetPsnNodeRefAttr(spIProductOnParent, "ChildInstanceNamesProcessed_Bom", "false", FALSE,
                                                  FALSE),
               "g_KDNLoadManager.SetPsnNodeRefAttr");
  KDN_CHECK_HR(spIPsnNodeOnParent->SaveCurrentChildInstanceInfoStrings(TRUE, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT,
                                                                       NULL),
               "spIPsnNodeOnParent->SaveCurrentChildInstanceInfoStrings");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::GetParentPdmPart(const CATIProduct_var& spIProductOnParent,
                                             KDNIPdmNode_var* pspIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::GetParentPdmPart");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATUnicodeString usPartNumber = spIProductOnParent->GetPartNumber();
  // A multishape node is represented in PDM by the part named in its "OP" attribute, so that
  // number replaces the product's own part number. Reading the server's structure and writing the
  // request both go through here and therefore always mean the same part.
  if (spIPsnNodeOnParent->IsMultishapeNode("")) {
    CATUnicodeString usOpPartNumber;
    KDN_CHECK_HR(spIPsnNodeOnParent->GetMultishapeAttr("OP", &usOpPartNumber, TRUE),
                 "spIPsnNodeOnParent->GetMultishapeAttr");
    usPartNumber = usOpPartNumber;
  }
  KDN_CHECK_HR(g_KDNLoadManager.GetPdmPartForPartNumber(usPartNumber, pspIPdmNodeOnPart),
               "g_KDNLoadManager.GetPdmPartForPartNumber");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::ReadServerBom(const CATIProduct_var& spIProductOnParent, ServerBom* pServerBom) {
  // Expands the structure relations of the parent part, notes which instance names each relation
  // and child holds, and then applies those relations to the product. One unreadable relation
  // fails the whole read, because a gap would look like a change the server lacks.
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::ReadServerBom");
  KDN_CHECK_ASSERT(pServerBom != NULL);
  KDNIPdmNode_var spIPdmNodeOnPart;
  KDN_CHECK_HR(GetParentPdmPart(spIProductOnParent, &spIPdmNodeOnPart), "GetParentPdmPart");
  const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDNExpDlgRelExpandInfo ExpandInfo;
  KDN_CHECK_HR(KDNSyncToBomBomChildren::GetBomExpandInfo(&ExpandInfo), "KDNSyncToBomBomChildren::GetBomExpandInfo");
  // Every relation the server holds: no variant filter, no expand mode.
  CATListValCATBaseUnknown_var StartNodes, Relations, Objects;
  // The expansion takes a list of start nodes; here it has the parent part as its single entry.
  StartNodes.Append(CATBaseUnknown_var(spIPdmObjNodeOnPart));
  KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnMultipleNodes(StartNodes, ExpandInfo, &Relations, &Objects, NULL, TRUE,
                                                            "", FALSE),
               "KDNExpandUtil::ExpandRelationOnMultipleNodes");

  const CATUnicodeString usPartKey = spIPdmNodeOnPart->GetPdmKey();
  CATListValCATBaseUnknown_var PartRelations;
  for (int i = 1; i <= Relations.Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNode(Relations[i]);
    if (!spIPdmRelNode) continue;
    KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
    KDN_CHECK_HR(spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft), "spIPdmRelNode->GetLeftObject");
    KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight), "spIPdmRelNode->GetRightObject");
    // Only relations that start at the parent part count. One with a missing end, or with another
    // part on its left, would bring in names that are not children of this product.
    if (!spIPdmObjNodeOnLeft || !spIPdmObjNodeOnRight || spIPdmObjNodeOnLeft->GetPdmKey() != usPartKey) continue;
    // A relation whose instance names cannot be read is named to the user,
    // as the answer's reader names it.
    unsigned char bMultiQuantity = FALSE;
    CATListValCATUnicodeString InstanceNames;
    HRESULT hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bMultiQuantity, &InstanceNames, NULL, NULL, NULL);
    // The flag may be set although the call failed; only then is the relation reported as a
    // multi-quantity one. The check below returns the error either way.
    if (FAILED(hr) && bMultiQuantity) KDNSyncUtil::ReportUnreadableSubPartRelation(spIPdmRelNode, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
    if (!bMultiQuantity) {
      // A single relation has its one name read separately, so whatever the call above left in the
      // list is dropped first.
      InstanceNames.RemoveAll();
      CATUnicodeString usName;
      hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(KDNIPdmNode_var(spIPdmRelNode), &usName, TRUE,
                                                    KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
      if (FAILED(hr)) KDNSyncUtil::ReportUnreadableSubPartRelation(spIPdmRelNode, FALSE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
      // An empty name is not noted, as it would match every other instance without a name.
      if (usName.GetLengthInChar() > 0) InstanceNames.Append(usName);
    }
    // The access creates the entry even when no name follows, so a relation without names is still
    // known to exist and HoldsRelation finds it when asked without names.
    std::set<CATUnicodeString>& Held = pServerBom->NamesByRelation[spIPdmRelNode->GetPdmKey()];
    // Each name goes into three sets, one for each question asked later: by relation for removed
    // children, by child part for additional ones, and by name alone for surplus instances.
    for (int n = 1; n <= InstanceNames.Size(); n++) {
      Held.insert(InstanceNames[n]);
      pServerBom->ChildNames.insert(std::make_pair(spIPdmObjNodeOnRight->GetPdmKey(), InstanceNames[n]));
      pServerBom->Names.insert(InstanceNames[n]);
    }
    // Only the relations that passed the filter above are applied to the product.
    PartRelations.Append(Relations[i]);
  }
  // The instances of relations the lost answer would have brought are linked
  // to them now, as that answer would have done.
  KDN_CHECK_HR(KDNSyncUtil::ApplySynchronizeSubPartRelations(spIProductOnParent, PartRelations),
               "KDNSyncUtil::ApplySynchronizeSubPartRelations");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                                               CATUnicodeString* pusSynchronizeSubPartsRequest) {
  // With no server structure the request holds all local differences. Nothing is sent here and the
  // pending mark is neither read nor set.
  return BuildRequest(spIProductOnParent, pusSynchronizeSubPartsRequest, NULL);
}

HRESULT KDNSyncSubPartsMgr::BuildRequest(const CATIProduct_var& spIProductOnParent,
                                         CATUnicodeString* pusSynchronizeSubPartsRequest,
                                         const ServerBom* pServerBom, CATListValCATUnicodeString* pAdded,
                                         CATListValCATUnicodeString* pRemoved) {
  // Collects the missing, the additional and the deleted surplus children, drops those the server
  // has already dealt with if its structure is given, and writes the request from what remains.
  // With nothing left the output string is not touched, so callers should pass an empty one.
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::BuildRequest");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pusSynchronizeSubPartsRequest != NULL);
  KDNDialogObjContainer DialogObjContainer;
  // Declared before the filtered lists, so it is destroyed after them and the positions and
  // property sets they share stay valid as long as they are in use.
  SubPartRecords Records;
  // The two collecting calls fill both the records and the dialogue container; the request is
  // written from the container, so any later filtering has to reach it too.
  KDN_CHECK_HR(GetMissingChildrenOfProductForRequest(spIProductOnParent, &Records.Missing, &DialogObjContainer),
               "GetMissingChildrenOfProductForRequest");
  KDN_CHECK_HR(GetAdditionalChildrenOfProductForRequest(spIProductOnParent, &Records.Additional, &DialogObjContainer),
               "GetAdditionalChildrenOfProductForRequest");
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATListValCATUnicodeString DeletedSurplusNames;
  KDN_CHECK_HR(spIPsnNodeOnParent->GetNamesOfDeletedSurplusInstances(&DeletedSurplusNames),
               "spIPsnNodeOnParent->GetNamesOfDeletedSurplusInstances");

  // What the server does not hold yet; these records share the positions
  // and property sets of the collected ones, which free them.
  KDNAdditionalChildren KeptAdditional;
  KDNMissingChildren KeptMissing;
  // The pointers select the lists that count from here on: the collected ones, or the filtered
  // ones once the server's structure has been applied.
  const KDNAdditionalChildren* pAdditional = &Records.Additional;
  const KDNMissingChildren* pMissing = &Records.Missing;
  if (pServerBom) {
    for (int i = 1; i <= Records.Additional.Size(); i++) {
      KDNIPdmNode_var spIPdmNode;
      CATMathTransformation* pTrafo = NULL;
      KDNPartToPartRelInstanceInfo RelInstanceInfo;
      KDNCatiaProperties* pCatiaProperties = NULL;
      CATUnicodeString usType, usName;
      KDN_CHECK_HR(Records.Additional.GetAdditionalChild(i, spIPdmNode, pTrafo, &usType, &usName, RelInstanceInfo,
                                                         pCatiaProperties),
                   "Records.Additional.GetAdditionalChild");
      KDN_CHECK_VAR(spIPdmNode);
      // An addition is done when the server holds the same child part under the same instance
      // name; sending it again would ask for an instance that is already there.
      if (pServerBom->HoldsChild(spIPdmNode->GetPdmKey(), usName)) {
        KDN_TRACE_LINE("the server holds the instance ", usName, " already");
        continue;
      }
      KDN_CHECK_HR(KeptAdditional.AppendAdditionalChild(spIPdmNode, pTrafo, usType, usName, RelInstanceInfo,
                                                        pCatiaProperties),
                   "KeptAdditional.AppendAdditionalChild");
    }
    for (int i = 1; i <= Records.Missing.Size(); i++) {
      CATUnicodeString usTexts[7];
      KDNCatiaProperties* pCatiaProperties = NULL;
      KDN_CHECK_HR(Records.Missing.GetMissingChild(i, &usTexts[0], &usTexts[1], &usTexts[2], &usTexts[3], &usTexts[4],
                                                   &usTexts[5], &usTexts[6], pCatiaProperties),
                   "Records.Missing.GetMissingChild");
      // Stays empty for a child that is not multi-quantity, and HoldsRelation then asks only
      // whether the relation exists.
      CATListValCATUnicodeString Names;
      if (usTexts[4] == "multi" && pCatiaProperties) {
        CATUnicodeString usNames;
        KDN_CHECK_HR(pCatiaProperties->GetCatiaInstanceNames(&usNames), "pCatiaProperties->GetCatiaInstanceNames");
        Names = SubPartBracedNames(usNames);
      }
      // A removal is the reverse case: it is done when the relation is gone or holds none of the
      // names any more. If Bolt.1 and Bolt.2 were to go and the server still holds Bolt.2, the
      // record is kept whole, with both names.
      if (!pServerBom->HoldsRelation(usTexts[1], Names)) {
        KDN_TRACE_LINE("the server holds the relation ", usTexts[1], " no longer");
        continue;
      }
      KDN_CHECK_HR(KeptMissing.AppendMissingChild(usTexts[0], usTexts[1], usTexts[2], usTexts[3], usTexts[4],
                                                  usTexts[5], usTexts[6], pCatiaProperties),
                   "KeptMissing.AppendMissingChild");
    }
    // Surplus names follow the same rule as removals: with Nut.1 and Nut.2 deleted here and only
    // Nut.2 left on the server, just Nut.2 is sent.
    CATListValCATUnicodeString KeptSurplusNames;
    for (int i = 1; i <= DeletedSurplusNames.Size(); i++)
      if (pServerBom->Names.count(DeletedSurplusNames[i]) > 0) KeptSurplusNames.Append(DeletedSurplusNames[i]);
    DeletedSurplusNames = KeptSurplusNames;
    // A list the collection did not set stays unset.
    const KDNAdditionalChildren* pSetAdditional = NULL;
    // Asks the container whether the collection gave it an additional list at all, and replaces
    // the list only in that case.
    if (SUCCEEDED(DialogObjContainer.GetAdditionalChildrenList(pSetAdditional)) && pSetAdditional)
      KDN_CHECK_HR(DialogObjContainer.SetAdditionalChildrenList(&KeptAdditional),
                   "DialogObjContainer.SetAdditionalChildrenList");
    // The missing list is replaced even when the filtered one is empty; otherwise the container
    // would still name removals that are already done.
    KDN_CHECK_HR(DialogObjContainer.SetMissingChildrenList(&KeptMissing), "DialogObjContainer.SetMissingChildrenList");
    pAdditional = &KeptAdditional;
    pMissing = &KeptMissing;
  }
  // Has to follow the filtering, since the container must receive the reduced names; without the
  // server's structure they are the names as collected.
  DialogObjContainer.SetMissingSurplusInstancenames(DeletedSurplusNames);
  if (pAdded || pRemoved) {
    // Reads the lists that were finally chosen, so the names match the request that is written
    // below.
    KDN_CHECK_HR(SubPartSentNames(*pAdditional, *pMissing, DeletedSurplusNames, pAdded, pRemoved), "SubPartSentNames");
  }
  // Any one of the three kinds of difference is enough for a request, so a product with nothing
  // but deleted surplus instances still gets one.
  if (pAdditional->Size() > 0 || pMissing->Size() > 0 || DeletedSurplusNames.Size() > 0)
    KDN_CHECK_HR(GetSynchronizeSubPartRequestString(spIProductOnParent, DialogObjContainer,
                                                    CATListValCATUnicodeString(), CATListValCATBaseUnknown_var(),
                                                    pusSynchronizeSubPartsRequest),
                 "GetSynchronizeSubPartRequestString");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                                               const KDNDialogObjContainer& DialogObjContainer,
                                                               const CATListValCATUnicodeString& InstanceNames,
                                                               const CATListValCATBaseUnknown_var& PdmRelNodes,
                                                               CATUnicodeString* pusSynchronizeSubPartsRequest)
{
  // Writes the request text for a container that is already filled; it neither collects nor
  // filters. The request is written for the PDM part found by GetParentPdmPart, which for a
  // multishape node is not the part of the product's own number.
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pusSynchronizeSubPartsRequest != NULL);
  KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  KDNIPdmNode_var spIPdmNodeOnPart;
  KDN_CHECK_HR(GetParentPdmPart(spIProductOnParent, &spIPdmNodeOnPart), "GetParentPdmPart");
  // The XML is written from the attributes of the part, so a part that does not offer them ends
  // the call here.
  KDNINodeAttributes_var spINodeAttributesOnPart(spIPdmNodeOnPart);
  KDN_CHECK_VAR(spINodeAttributesOnPart);
  KDN_CHECK_HR(KDNXmlUtil::CreateSynchronizeSubPartRequestXml("synchronizeSubParts", spINodeAttributesOnPart,
                                                              DialogObjContainer, InstanceNames, PdmRelNodes,
                                                              pusSynchronizeSubPartsRequest),
               "KDNXmlUtil::CreateSynchronizeSubPartRequestXml");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::ProcessSynchronizeSubPartRequest(const CATUnicodeString& usSynchronizeSubPartsRequest,
                                                             const CATBaseUnknown_var& spPsnNodeOnParent,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse)
{
  // Only sends the text and hands back the answer document; applying the answer and keeping the
  // pending mark are left to SynchronizeSubParts.
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::ProcessSynchronizeSubPartRequest");
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  // The service takes the address of a node handle, hence this local one made from the parent that
  // was passed in.
  KDNIPsnNode_var spIPsnNodeForSync(spPsnNodeOnParent);
  KDN_CHECK_HR(spICommunicationServicesOnComm->SynchronizeSubParts(usSynchronizeSubPartsRequest, &spIPsnNodeForSync,
                                                                   pspIDOMDocumentOnResponse),
               "spICommunicationServicesOnComm->SynchronizeSubParts");
  KDN_RETURN_OK;
}
