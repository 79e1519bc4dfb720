// The order of the interfaces' operations in their virtual tables. Libraries that
// implement or call an interface rely on it, so an operation added later goes
// after the last one and never between two existing ones.
//
// A pointer to a virtual member function holds, under the Itanium C++ ABI used
// by our compilers, one plus the byte offset of its slot in the virtual table;
// the difference between two such offsets is the distance of the operations in
// the table.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIGlobal.h"
#include "KDNICtx.h"
#include "KDNILoadCtx.h"
#include "KDNIDrawing.h"
#include "KDNIKdnDocInfo.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILinkToKdn.h"
#include "KDNILinkToPsn.h"
#include "KDNIInfoNode.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"

namespace {

template <class C, class F>
std::ptrdiff_t Slot(F C::*pm) {
  static_assert(sizeof(pm) == 2 * sizeof(std::ptrdiff_t), "Itanium member-function pointer");
  std::ptrdiff_t words[2];
  std::memcpy(words, &pm, sizeof(words));
  EXPECT_EQ(words[0] & 1, 1) << "not a virtual operation";
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

struct SlotRow {
  const char* operation;
  std::ptrdiff_t distance;  // table position after the anchor operation
  std::ptrdiff_t expected;
};

void ExpectSlots(const char* anchor, const SlotRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(rows[i].distance, rows[i].expected)
        << rows[i].operation << " is not at its place after " << anchor;
  }
}

// The four SetAttr forms open every context interface in the order name-value
// set, handle list, handle, string; the string form is the fourth operation.
template <class I>
void ExpectContextSetAttrOrder(const char* name) {
  using SetNv = HRESULT (I::*)(const CATUnicodeString&, const CATUnicodeString&,
                               const CATBaseUnknown_var&);
  using SetList = HRESULT (I::*)(const CATUnicodeString&, const CATListValCATBaseUnknown_var&);
  using SetHandle = HRESULT (I::*)(const CATUnicodeString&, const CATBaseUnknown_var&);
  using SetString = HRESULT (I::*)(const CATUnicodeString&, const CATUnicodeString&);
  const std::ptrdiff_t a = Slot(static_cast<SetNv>(&I::SetAttr));
  const SlotRow rows[] = {
      {"SetAttr (list)", Slot(static_cast<SetList>(&I::SetAttr)) - a, 1},
      {"SetAttr (handle)", Slot(static_cast<SetHandle>(&I::SetAttr)) - a, 2},
      {"SetAttr (string)", Slot(static_cast<SetString>(&I::SetAttr)) - a, 3},
      {"LogElapsedTimeSinceCreation", Slot(&I::LogElapsedTimeSinceCreation) - a, 21},
  };
  ExpectSlots(name, rows, sizeof(rows) / sizeof(rows[0]));
}

}  // namespace

TEST(KDNInterfacesSlots, OperationsKeepTheirPlacesAndLaterOnesFollowTheLast) {
  {
    // The PDM node container: RefreshPdmNode is slot 20, RemoveDefaultRootNode 41.
    const std::ptrdiff_t a = Slot(&KDNIPdmNodeCont::RefreshPdmNode);
    using UpdateFromElement = HRESULT (KDNIPdmNodeCont::*)(const CATIDOMElement_var&, CATListValCATBaseUnknown_var*,
                                                           CATListValCATBaseUnknown_var*, const CATUnicodeString&,
                                                           CATBoolean, CATBoolean);
    using UpdateFromDocument = HRESULT (KDNIPdmNodeCont::*)(const CATIDOMDocument_var&, CATListValCATBaseUnknown_var*,
                                                            CATListValCATBaseUnknown_var*, const CATUnicodeString&,
                                                            CATBoolean, CATBoolean);
    using UpdateFromFile = HRESULT (KDNIPdmNodeCont::*)(const CATUnicodeString&, CATListValCATBaseUnknown_var*,
                                                        CATListValCATBaseUnknown_var*, const CATUnicodeString&,
                                                        CATBoolean, CATBoolean);
    using RemoveNode = HRESULT (KDNIPdmNodeCont::*)(KDNIPdmNode_var*, CATBoolean, CATBoolean, CATBoolean,
                                                    CATIDOMDocument_var*);
    using RemoveByKey = HRESULT (KDNIPdmNodeCont::*)(const CATUnicodeString&, CATBoolean, CATBoolean, CATBoolean,
                                                     CATIDOMDocument_var*);
    using NodesByLists = HRESULT (KDNIPdmNodeCont::*)(const CATListValCATUnicodeString&,
                                                      const CATListValCATUnicodeString&,
                                                      const CATListValCATUnicodeString&, CATListValCATBaseUnknown_var*);
    using NodesByTexts = HRESULT (KDNIPdmNodeCont::*)(const CATUnicodeString&, const CATUnicodeString&,
                                                      const CATUnicodeString&, CATListValCATBaseUnknown_var*);
    const SlotRow rows[] = {
        {"UpdatePdmGraph (element)", Slot(static_cast<UpdateFromElement>(&KDNIPdmNodeCont::UpdatePdmGraph)) - a, -3},
        {"UpdatePdmGraph (document)", Slot(static_cast<UpdateFromDocument>(&KDNIPdmNodeCont::UpdatePdmGraph)) - a, -2},
        {"UpdatePdmGraph (file)", Slot(static_cast<UpdateFromFile>(&KDNIPdmNodeCont::UpdatePdmGraph)) - a, -1},
        {"RemoveNodeFromPdmGraph (node)", Slot(static_cast<RemoveNode>(&KDNIPdmNodeCont::RemoveNodeFromPdmGraph)) - a, 5},
        {"RemoveNodeFromPdmGraph (key)", Slot(static_cast<RemoveByKey>(&KDNIPdmNodeCont::RemoveNodeFromPdmGraph)) - a, 6},
        {"GetPdmNodes (lists)", Slot(static_cast<NodesByLists>(&KDNIPdmNodeCont::GetPdmNodes)) - a, 9},
        {"GetPdmNodes (texts)", Slot(static_cast<NodesByTexts>(&KDNIPdmNodeCont::GetPdmNodes)) - a, 10},
        {"GetPdmRootNodes", Slot(&KDNIPdmNodeCont::GetPdmRootNodes) - a, 1},
        {"GetAllPdmNodes", Slot(&KDNIPdmNodeCont::GetAllPdmNodes) - a, 2},
        {"GetAllRelationNodes", Slot(&KDNIPdmNodeCont::GetAllRelationNodes) - a, 3},
        {"GetPdmNodeByKey", Slot(&KDNIPdmNodeCont::GetPdmNodeByKey) - a, 11},
        {"CreatePdmRelNode", Slot(&KDNIPdmNodeCont::CreatePdmRelNode) - a, 13},
        {"AddRepNodeContainer", Slot(&KDNIPdmNodeCont::AddRepNodeContainer) - a, 14},
        {"RemoveDefaultRootNode", Slot(&KDNIPdmNodeCont::RemoveDefaultRootNode) - a, 21},
    };
    ExpectSlots("KDNIPdmNodeCont::RefreshPdmNode", rows, sizeof(rows) / sizeof(rows[0]));
    const std::ptrdiff_t last = Slot(&KDNIPdmNodeCont::RemoveDefaultRootNode);
    EXPECT_GT(Slot(&KDNIPdmNodeCont::GetPdmRootNodesAmong), last);
    EXPECT_GT(Slot(&KDNIPdmNodeCont::CreatePdmNodeFromElement), last);
  }
  {
    // The update context: AddRenamedDesignTable is slot 79, GetSavedFrmWindowForUpdate 92.
    const std::ptrdiff_t a = Slot(&KDNIPdmUpdCtx::SetNodesInUpdateParamsMultiJobListForCheckIn);
    const SlotRow rows[] = {
        {"SetMultiJobCheckInEnabled", Slot(&KDNIPdmUpdCtx::SetMultiJobCheckInEnabled) - a, 2},
        {"AddRenamedDesignTable", Slot(&KDNIPdmUpdCtx::AddRenamedDesignTable) - a, 4},
        {"AddFileUploadResult", Slot(&KDNIPdmUpdCtx::AddFileUploadResult) - a, 13},
        {"GetSavedFrmWindowForUpdate", Slot(&KDNIPdmUpdCtx::GetSavedFrmWindowForUpdate) - a, 17},
    };
    ExpectSlots("KDNIPdmUpdCtx::SetNodesInUpdateParamsMultiJobListForCheckIn", rows,
                sizeof(rows) / sizeof(rows[0]));
  }
  {
    // The product node: SetSyncInfoAttribute is slot 63, GetOriginalInstanceName 90.
    const std::ptrdiff_t a = Slot(&KDNIPsnNode::SetSyncInfoAttribute);
    const SlotRow rows[] = {
        {"GetSyncInfoAttributes", Slot(&KDNIPsnNode::GetSyncInfoAttributes) - a, 1},
        {"SetCustomSyncInfo", Slot(&KDNIPsnNode::SetCustomSyncInfo) - a, 2},
        {"GetInstanceName", Slot(&KDNIPsnNode::GetInstanceName) - a, 8},
        {"SetMultishapeAttr", Slot(&KDNIPsnNode::SetMultishapeAttr) - a, 16},
        {"GetOriginalInstanceName", Slot(&KDNIPsnNode::GetOriginalInstanceName) - a, 27},
    };
    ExpectSlots("KDNIPsnNode::SetSyncInfoAttribute", rows, sizeof(rows) / sizeof(rows[0]));
    EXPECT_GT(Slot(&KDNIPsnNode::RemoveSyncInfoAttribute),
              Slot(&KDNIPsnNode::GetOriginalInstanceName));
  }
  {
    // The product node's overloads keep their order: the list form of
    // GetDirectChildren (slot 18) before the table form (19), the
    // four-argument NeedsSpecialBehavior (47) before the two-argument one (48).
    using ChildrenList = HRESULT (KDNIPsnNode::*)(CATListValCATBaseUnknown_var*, CATBoolean, CATBoolean, KDNBomType,
                                                  CATBoolean, CATBoolean, CATBoolean, KDNContextProcess);
    using ChildrenTable = HRESULT (KDNIPsnNode::*)(CATHashTabKDNHashTableCatBaseUnknownValue*, CATBoolean, CATBoolean,
                                                   KDNBomType, CATBoolean, CATBoolean, CATBoolean);
    using BehaviorOfType = HRESULT (KDNIPsnNode::*)(const CATUnicodeString&, const CATUnicodeString&, CATBoolean*,
                                                    CATUnicodeString*);
    using BehaviorOfNode = HRESULT (KDNIPsnNode::*)(CATBoolean*, CATUnicodeString*);
    const std::ptrdiff_t a = Slot(&KDNIPsnNode::GetFatherProduct);
    const SlotRow rows[] = {
        {"GetDirectChildren (list)", Slot(static_cast<ChildrenList>(&KDNIPsnNode::GetDirectChildren)) - a, 1},
        {"GetDirectChildren (table)", Slot(static_cast<ChildrenTable>(&KDNIPsnNode::GetDirectChildren)) - a, 2},
        {"SetCatiaPartNumber", Slot(&KDNIPsnNode::SetCatiaPartNumber) - a, 6},
        {"NeedsSpecialBehavior (type)", Slot(static_cast<BehaviorOfType>(&KDNIPsnNode::NeedsSpecialBehavior)) - a, 30},
        {"NeedsSpecialBehavior (node)", Slot(static_cast<BehaviorOfNode>(&KDNIPsnNode::NeedsSpecialBehavior)) - a, 31},
        {"SetSyncInfoAttribute", Slot(&KDNIPsnNode::SetSyncInfoAttribute) - a, 46},
    };
    ExpectSlots("KDNIPsnNode::GetFatherProduct", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // The tree-node container: CreateDefaultRootNode is slot 39, the action-index
    // switch 40, and the later SetActionIndexIncrement after it.
    const std::ptrdiff_t a = Slot(&KDNIRepNodeCont::CreateDefaultRootNode);
    EXPECT_EQ(Slot(&KDNIRepNodeCont::SuppressActionIndexIncrement) - a, 1);
    EXPECT_EQ(Slot(&KDNIRepNodeCont::SetActionIndexIncrement) - a, 2);
  }
  {
    // The tree node: the two operations of the node first (slots 17 and 18),
    // its own from 19 on. The overloads keep their order: the two
    // GetDirectChildren at 20 and 21, the two GetFilteredDirectChildren at 23
    // and 24, the three GetPdmNodeKdnInfoValue readers (flag, list, string) at
    // 40 to 42, the two MarkChildrenForRemoval at 50 and 51, the two
    // UseCachedDataAtUpdate at 78 and 79. The selected-node records reach
    // GetPdmNode at 36.
    using ChildrenByKind =
        HRESULT (KDNIRepNode::*)(CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, CATBoolean);
    using ChildrenAll = HRESULT (KDNIRepNode::*)(CATListValCATBaseUnknown_var*, CATBoolean);
    using FilterByClass = HRESULT (KDNIRepNode::*)(const CATUnicodeString&, CATListValCATBaseUnknown_var*);
    using FilterByAttr = HRESULT (KDNIRepNode::*)(const CATUnicodeString&, const CATUnicodeString&,
                                                  CATListValCATBaseUnknown_var*);
    using InfoFlag = HRESULT (KDNIRepNode::*)(const CATUnicodeString&, CATBoolean*, CATBoolean, CATBoolean*);
    using InfoList = HRESULT (KDNIRepNode::*)(const CATUnicodeString&, CATListValCATUnicodeString*,
                                              CATBoolean, CATBoolean*, CATBoolean);
    using InfoString = HRESULT (KDNIRepNode::*)(const CATUnicodeString&, CATUnicodeString*, CATBoolean,
                                                CATBoolean*, CATBoolean);
    using MarkList = HRESULT (KDNIRepNode::*)(const CATListValKDNNodeRelationInfo&, const CATBoolean&);
    using MarkOne = HRESULT (KDNIRepNode::*)(const KDNNodeRelationInfo&, const CATBoolean&);
    using CachedGet = HRESULT (KDNIRepNode::*)(CATBoolean*);
    using CachedSet = HRESULT (KDNIRepNode::*)(int);
    const std::ptrdiff_t a = Slot(&KDNIRepNode::GetNodeDescriptionString);
    const SlotRow rows[] = {
        {"GetPdmClass", Slot(&KDNIRepNode::GetPdmClass) - a, 1},
        {"IsRepRootNode", Slot(&KDNIRepNode::IsRepRootNode) - a, 2},
        {"GetDirectChildren (relations, objects)",
         Slot(static_cast<ChildrenByKind>(&KDNIRepNode::GetDirectChildren)) - a, 3},
        {"GetDirectChildren (all)", Slot(static_cast<ChildrenAll>(&KDNIRepNode::GetDirectChildren)) - a, 4},
        {"GetFilteredDirectChildren (class)",
         Slot(static_cast<FilterByClass>(&KDNIRepNode::GetFilteredDirectChildren)) - a, 6},
        {"GetFilteredDirectChildren (attribute)",
         Slot(static_cast<FilterByAttr>(&KDNIRepNode::GetFilteredDirectChildren)) - a, 7},
        {"GetDisplayString", Slot(&KDNIRepNode::GetDisplayString) - a, 16},
        {"GetPdmNode", Slot(&KDNIRepNode::GetPdmNode) - a, 19},
        {"GetPdmNodeKdnInfoValue (flag)",
         Slot(static_cast<InfoFlag>(&KDNIRepNode::GetPdmNodeKdnInfoValue)) - a, 23},
        {"GetPdmNodeKdnInfoValue (list)",
         Slot(static_cast<InfoList>(&KDNIRepNode::GetPdmNodeKdnInfoValue)) - a, 24},
        {"GetPdmNodeKdnInfoValue (string)",
         Slot(static_cast<InfoString>(&KDNIRepNode::GetPdmNodeKdnInfoValue)) - a, 25},
        {"MarkChildrenForRemoval (list)",
         Slot(static_cast<MarkList>(&KDNIRepNode::MarkChildrenForRemoval)) - a, 33},
        {"MarkChildrenForRemoval (one)", Slot(static_cast<MarkOne>(&KDNIRepNode::MarkChildrenForRemoval)) - a,
         34},
        {"ToXml", Slot(&KDNIRepNode::ToXml) - a, 50},
        {"UseCachedDataAtUpdate (read)",
         Slot(static_cast<CachedGet>(&KDNIRepNode::UseCachedDataAtUpdate)) - a, 61},
        {"UseCachedDataAtUpdate (set)", Slot(static_cast<CachedSet>(&KDNIRepNode::UseCachedDataAtUpdate)) - a,
         62},
        {"ChildBelongsToExternalAuthTool", Slot(&KDNIRepNode::ChildBelongsToExternalAuthTool) - a, 69},
        {"SetNodeColor", Slot(&KDNIRepNode::SetNodeColor) - a, 70},
        {"GetNodeColor", Slot(&KDNIRepNode::GetNodeColor) - a, 71},
        {"BelongsToExternalAuthoringTool", Slot(&KDNIRepNode::BelongsToExternalAuthoringTool) - a, 72},
    };
    ExpectSlots("KDNIRepNode::GetNodeDescriptionString", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // The links between products and tree nodes: CorrespondingPdmNodesExist
    // is slot 22 of the product's link, where the selected-node records call it.
    const std::ptrdiff_t k = Slot(&KDNILinkToKdn::ProdStrucPdmNodeExists);
    const SlotRow rows[] = {
        {"KDNILinkToKdn::CatiaFilePdmNodeExists", Slot(&KDNILinkToKdn::CatiaFilePdmNodeExists) - k, 2},
        {"KDNILinkToKdn::CorrespondingPdmNodesExist", Slot(&KDNILinkToKdn::CorrespondingPdmNodesExist) - k,
         5},
        {"KDNILinkToKdn::GetCatiaPartNumberForLink", Slot(&KDNILinkToKdn::GetCatiaPartNumberForLink) - k, 7},
        {"KDNILinkToPsn::HighlightPsnNodes",
         Slot(&KDNILinkToPsn::HighlightPsnNodes) - Slot(&KDNILinkToPsn::CorrespondingPsnNodeExists), 3},
    };
    ExpectSlots("KDNILinkToKdn::ProdStrucPdmNodeExists", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // Key hash first, control attributes last (slots 17 and 55), then later additions.
    const std::ptrdiff_t a = Slot(&KDNINodeAttributes::GetKeyHashCodePtr);
    EXPECT_EQ(Slot(&KDNINodeAttributes::SetKey) - a, 1);
    EXPECT_EQ(Slot(&KDNINodeAttributes::GetControlAttribute) - a, 38);
    EXPECT_GT(Slot(&KDNINodeAttributes::RemoveAttribute), a + 38);
  }
  {
    // The generic node interfaces: overloads in their declared order (the
    // attribute-list form of ToXmlString first, the list forms of SetAttr and
    // GetAttr before the string forms), right-hand operations before left-hand.
    using ToXmlNamed = HRESULT (KDNINodeAttributes::*)(
        const CATListValCATUnicodeString&, CATUnicodeString*, const CATUnicodeString&,
        const CATUnicodeString&, const CATUnicodeString&);
    using ToXmlAll = HRESULT (KDNINodeAttributes::*)(CATUnicodeString*, const CATUnicodeString&,
                                                     const CATUnicodeString&,
                                                     const CATUnicodeString&);
    using SetList = HRESULT (KDNIInfoNode::*)(const CATUnicodeString&,
                                              const CATListValCATUnicodeString&);
    using SetString = HRESULT (KDNIInfoNode::*)(const CATUnicodeString&, const CATUnicodeString&,
                                                int);
    using GetList = HRESULT (KDNIInfoNode::*)(const CATUnicodeString&,
                                              CATListValCATUnicodeString*, int);
    using GetString = HRESULT (KDNIInfoNode::*)(const CATUnicodeString&, CATUnicodeString*, int);
    // The parameter types of the tables: the XML element and the child node
    // as generic handles, the flags of the add and count operations by value.
    using SetElement = HRESULT (KDNINodeAttributes::*)(const CATBaseUnknown_var&);
    using GetElement = HRESULT (KDNINodeAttributes::*)(CATBaseUnknown_var*);
    using AddNode = HRESULT (KDNINodeRelations::*)(const CATUnicodeString&, const CATBaseUnknown_var&,
                                                   KDNPlaceToAdd, CATBoolean);
    using CountRelations = HRESULT (KDNINodeRelations::*)(int*, CATBoolean);
    using AllRelations = HRESULT (KDNINodeRelations::*)(CATListValCATBaseUnknown_var*, CATBoolean,
                                                        const KDNNodesToRetrieve&);
    using SetChild = HRESULT (KDNIInfoNode::*)(const CATBaseUnknown_var&, int);
    const std::ptrdiff_t n = Slot(&KDNINode::GetNodeDescriptionString);
    const std::ptrdiff_t a = Slot(&KDNINodeAttributes::GetKeyHashCodePtr);
    const std::ptrdiff_t r = Slot(&KDNINodeRelations::SetRightNodeList);
    const std::ptrdiff_t i = Slot(static_cast<SetList>(&KDNIInfoNode::SetAttr));
    const SlotRow rows[] = {
        {"KDNINode::GetPdmClass", Slot(&KDNINode::GetPdmClass) - n, 1},
        {"KDNINodeAttributes::SetXmlElement", Slot(static_cast<SetElement>(&KDNINodeAttributes::SetXmlElement)) - a,
         3},
        {"KDNINodeAttributes::GetXmlElement", Slot(static_cast<GetElement>(&KDNINodeAttributes::GetXmlElement)) - a,
         4},
        {"KDNINodeAttributes::GetAttributeHashTablePtr",
         Slot(&KDNINodeAttributes::GetAttributeHashTablePtr) - a, 10},
        {"KDNINodeAttributes::GetStringAttributeValue",
         Slot(&KDNINodeAttributes::GetStringAttributeValue) - a, 13},
        {"KDNINodeAttributes::GetObjectAttributes", Slot(&KDNINodeAttributes::GetObjectAttributes) - a,
         28},
        {"KDNINodeAttributes::ToXmlString (named)", Slot(static_cast<ToXmlNamed>(&KDNINodeAttributes::ToXmlString)) - a,
         30},
        {"KDNINodeAttributes::ToXmlString (all)", Slot(static_cast<ToXmlAll>(&KDNINodeAttributes::ToXmlString)) - a,
         31},
        {"KDNINodeAttributes::PrintCatiaAttributes", Slot(&KDNINodeAttributes::PrintCatiaAttributes) - a,
         36},
        {"KDNINodeRelations::AddRightNode", Slot(static_cast<AddNode>(&KDNINodeRelations::AddRightNode)) - r, 1},
        {"KDNINodeRelations::AddLeftNode", Slot(static_cast<AddNode>(&KDNINodeRelations::AddLeftNode)) - r, 5},
        {"KDNINodeRelations::RightNodeExists", Slot(&KDNINodeRelations::RightNodeExists) - r, 3},
        {"KDNINodeRelations::SetLeftNodeList", Slot(&KDNINodeRelations::SetLeftNodeList) - r, 4},
        {"KDNINodeRelations::RemoveAllRels", Slot(&KDNINodeRelations::RemoveAllRels) - r, 8},
        {"KDNINodeRelations::GetRightNodeList", Slot(&KDNINodeRelations::GetRightNodeList) - r, 9},
        {"KDNINodeRelations::GetLeftNodeList", Slot(&KDNINodeRelations::GetLeftNodeList) - r, 10},
        {"KDNINodeRelations::GetRightRelationsCount",
         Slot(static_cast<CountRelations>(&KDNINodeRelations::GetRightRelationsCount)) - r, 13},
        {"KDNINodeRelations::GetLeftRelationsCount",
         Slot(static_cast<CountRelations>(&KDNINodeRelations::GetLeftRelationsCount)) - r, 14},
        {"KDNINodeRelations::GetAllRightRelations",
         Slot(static_cast<AllRelations>(&KDNINodeRelations::GetAllRightRelations)) - r, 15},
        {"KDNINodeRelations::GetAllLeftRelations",
         Slot(static_cast<AllRelations>(&KDNINodeRelations::GetAllLeftRelations)) - r, 16},
        {"KDNINodeRelations::GetFirstNodeOfEachLeftPdmRelation",
         Slot(&KDNINodeRelations::GetFirstNodeOfEachLeftPdmRelation) - r, 18},
        {"KDNIInfoNode::SetAttr (string)", Slot(static_cast<SetString>(&KDNIInfoNode::SetAttr)) - i, 1},
        {"KDNIInfoNode::GetAttr (list)", Slot(static_cast<GetList>(&KDNIInfoNode::GetAttr)) - i, 2},
        {"KDNIInfoNode::GetAttr (string)", Slot(static_cast<GetString>(&KDNIInfoNode::GetAttr)) - i, 3},
        {"KDNIInfoNode::AttrExists", Slot(&KDNIInfoNode::AttrExists) - i, 6},
        {"KDNIInfoNode::SetChildNode", Slot(static_cast<SetChild>(&KDNIInfoNode::SetChildNode)) - i, 7},
        {"KDNIInfoNode::BuildFromString", Slot(&KDNIInfoNode::BuildFromString) - i, 12},
        {"KDNIInfoNode::GetKeyAttrValue", Slot(&KDNIInfoNode::GetKeyAttrValue) - i, 15},
    };
    ExpectSlots("the first operation of each node interface", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // The PDM nodes: the 32 common operations sit at slots 17 to 48 in all three
    // interfaces (GetClassName at 24, the three GetKdnInfoAttr readers in the
    // order flag, list, string at 28 to 30), the object and relation operations
    // from 49 on.
    using ReadFlag = HRESULT (KDNIPdmNode::*)(const CATUnicodeString&, CATBoolean*, CATBoolean,
                                              CATBoolean*);
    using ReadList = HRESULT (KDNIPdmNode::*)(const CATUnicodeString&,
                                              CATListValCATUnicodeString*, CATBoolean,
                                              CATBoolean*, CATBoolean);
    using ReadString = HRESULT (KDNIPdmNode::*)(const CATUnicodeString&, CATUnicodeString*,
                                                CATBoolean, CATBoolean*, CATBoolean);
    const std::ptrdiff_t a = Slot(&KDNIPdmNode::GetNodeDescriptionString);
    const SlotRow rows[] = {
        {"KDNIPdmNode::GetClassName", Slot(&KDNIPdmNode::GetClassName) - a, 7},
        {"KDNIPdmNode::GetKdnInfoAttr (flag)",
         Slot(static_cast<ReadFlag>(&KDNIPdmNode::GetKdnInfoAttr)) - a, 11},
        {"KDNIPdmNode::GetKdnInfoAttr (list)",
         Slot(static_cast<ReadList>(&KDNIPdmNode::GetKdnInfoAttr)) - a, 12},
        {"KDNIPdmNode::GetKdnInfoAttr (string)",
         Slot(static_cast<ReadString>(&KDNIPdmNode::GetKdnInfoAttr)) - a, 13},
        {"KDNIPdmNode::BelongsToExternalAuthoringTool",
         Slot(&KDNIPdmNode::BelongsToExternalAuthoringTool) - a, 21},
        {"KDNIPdmNode::GetPdmKeyHashCode", Slot(&KDNIPdmNode::GetPdmKeyHashCode) - a, 29},
        {"KDNIPdmNode::GetActionIndex", Slot(&KDNIPdmNode::GetActionIndex) - a, 31},
        {"KDNIPdmObjNode::GetClassName",
         Slot(&KDNIPdmObjNode::GetClassName) - Slot(&KDNIPdmObjNode::GetNodeDescriptionString), 7},
        {"KDNIPdmObjNode::IsPdmRootNode",
         Slot(&KDNIPdmObjNode::IsPdmRootNode) - Slot(&KDNIPdmObjNode::GetNodeDescriptionString),
         32},
        {"KDNIPdmObjNode::ToXml",
         Slot(&KDNIPdmObjNode::ToXml) - Slot(&KDNIPdmObjNode::GetNodeDescriptionString), 35},
        {"KDNIPdmObjNode::RetrieveAdjacentRelationNodes",
         Slot(&KDNIPdmObjNode::RetrieveAdjacentRelationNodes) -
             Slot(&KDNIPdmObjNode::GetNodeDescriptionString),
         41},
        {"KDNIPdmRelNode::GetClassName",
         Slot(&KDNIPdmRelNode::GetClassName) - Slot(&KDNIPdmRelNode::GetNodeDescriptionString), 7},
        {"KDNIPdmRelNode::GetPdmKeyHashCode",
         Slot(&KDNIPdmRelNode::GetPdmKeyHashCode) - Slot(&KDNIPdmRelNode::GetNodeDescriptionString),
         29},
        {"KDNIPdmRelNode::SetLeftObject",
         Slot(&KDNIPdmRelNode::SetLeftObject) - Slot(&KDNIPdmRelNode::GetNodeDescriptionString),
         32},
        {"KDNIPdmRelNode::ToXml",
         Slot(&KDNIPdmRelNode::ToXml) - Slot(&KDNIPdmRelNode::GetNodeDescriptionString), 45},
        {"KDNIPdmRelNode::GetCachedMQtyOrigInstances",
         Slot(&KDNIPdmRelNode::GetCachedMQtyOrigInstances) -
             Slot(&KDNIPdmRelNode::GetNodeDescriptionString),
         59},
    };
    ExpectSlots("GetNodeDescriptionString", rows, sizeof(rows) / sizeof(rows[0]));
    EXPECT_GT(Slot(&KDNIPdmNode::ReadElementSentAgain), Slot(&KDNIPdmNode::GetActionIndex));
  }
  {
    // The three contexts share their first 22 operations, slots 17 to 38; the
    // load and update contexts' own operations start at 39, and their overloads
    // keep the order in which they were declared.
    ExpectContextSetAttrOrder<KDNICtx>("KDNICtx::SetAttr");
    ExpectContextSetAttrOrder<KDNILoadCtx>("KDNILoadCtx::SetAttr");
    ExpectContextSetAttrOrder<KDNIPdmUpdCtx>("KDNIPdmUpdCtx::SetAttr");
    const std::ptrdiff_t l = Slot(&KDNILoadCtx::LogElapsedTimeSinceCreation);
    EXPECT_EQ(Slot(&KDNILoadCtx::AddToDownloadedFiles) - l, 1);
    EXPECT_EQ(Slot(&KDNILoadCtx::GetExpandResultSet) - l, 13);
    using AddListToSet = HRESULT (KDNILoadCtx::*)(
        const CATListValCATBaseUnknown_var&, const CATUnicodeString&, CATBoolean,
        const CATUnicodeString&, const CATUnicodeString&, CATBoolean,
        const CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var&);
    EXPECT_EQ(Slot(static_cast<AddListToSet>(&KDNILoadCtx::AddToExpansionSet)) - l, 9);
    using AddNodeToSet = HRESULT (KDNILoadCtx::*)(
        const KDNIPdmNode_var&, const CATUnicodeString&, CATBoolean, const CATUnicodeString&,
        const CATUnicodeString&, CATBoolean, const CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var&);
    using ListInSet = HRESULT (KDNILoadCtx::*)(
        const CATListValCATBaseUnknown_var&, const CATUnicodeString&, CATBoolean, const CATUnicodeString&,
        const CATUnicodeString&, CATBoolean, CATBoolean*, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*);
    using NodeInSet = HRESULT (KDNILoadCtx::*)(
        const KDNIPdmNode_var&, const CATUnicodeString&, CATBoolean, const CATUnicodeString&,
        const CATUnicodeString&, CATBoolean, CATBoolean*, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*);
    EXPECT_EQ(Slot(static_cast<AddNodeToSet>(&KDNILoadCtx::AddToExpansionSet)) - l, 10);
    EXPECT_EQ(Slot(static_cast<ListInSet>(&KDNILoadCtx::IsInExpansionSet)) - l, 11);
    EXPECT_EQ(Slot(static_cast<NodeInSet>(&KDNILoadCtx::IsInExpansionSet)) - l, 12);
    const std::ptrdiff_t u = Slot(&KDNIPdmUpdCtx::LogElapsedTimeSinceCreation);
    using IsInDup = CATBoolean (KDNIPdmUpdCtx::*)();
    using SetInDup = void (KDNIPdmUpdCtx::*)(CATBoolean);
    using IsCanceled = CATBoolean (KDNIPdmUpdCtx::*)();
    using SetCanceled = void (KDNIPdmUpdCtx::*)(const CATBoolean&);
    using AddPartList = HRESULT (KDNIPdmUpdCtx::*)(const CATListValCATBaseUnknown_var&, CATBoolean);
    using AddPart = HRESULT (KDNIPdmUpdCtx::*)(const KDNIPdmNode_var&, CATBoolean);
    using SetDupWithFiles = HRESULT (KDNIPdmUpdCtx::*)(CATBoolean, CATBoolean, CATDocument*, CATListValCATBaseUnknown_var);
    using SetDupFlags = HRESULT (KDNIPdmUpdCtx::*)(CATBoolean, CATBoolean);
    const SlotRow rows[] = {
        {"IsInDuplicateProcess ()", Slot(static_cast<IsInDup>(&KDNIPdmUpdCtx::IsInDuplicateProcess)) - u, 1},
        {"IsInDuplicateProcess (flag)", Slot(static_cast<SetInDup>(&KDNIPdmUpdCtx::IsInDuplicateProcess)) - u, 2},
        {"IsCanceled ()", Slot(static_cast<IsCanceled>(&KDNIPdmUpdCtx::IsCanceled)) - u, 3},
        {"IsCanceled (flag)", Slot(static_cast<SetCanceled>(&KDNIPdmUpdCtx::IsCanceled)) - u, 4},
        {"AddToPartsInDuplicateProcess (list)", Slot(static_cast<AddPartList>(&KDNIPdmUpdCtx::AddToPartsInDuplicateProcess)) - u, 6},
        {"AddToPartsInDuplicateProcess (node)", Slot(static_cast<AddPart>(&KDNIPdmUpdCtx::AddToPartsInDuplicateProcess)) - u, 7},
        {"SetDupDrwLinked3DFilesInfo (with files)", Slot(static_cast<SetDupWithFiles>(&KDNIPdmUpdCtx::SetDupDrwLinked3DFilesInfo)) - u, 11},
        {"SetDupDrwLinked3DFilesInfo (flags)", Slot(static_cast<SetDupFlags>(&KDNIPdmUpdCtx::SetDupDrwLinked3DFilesInfo)) - u, 12},
        {"SetUpdInfoAttr", Slot(&KDNIPdmUpdCtx::SetUpdInfoAttr) - u, 21},
        {"GetUpdInfoNodeAttrVal", Slot(&KDNIPdmUpdCtx::GetUpdInfoNodeAttrVal) - u, 26},
        {"SetNodesInUpdateParamsMultiJobListForCheckIn",
         Slot(&KDNIPdmUpdCtx::SetNodesInUpdateParamsMultiJobListForCheckIn) - u, 37},
    };
    ExpectSlots("KDNIPdmUpdCtx::LogElapsedTimeSinceCreation", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // Documents: file path 17 and 18, compress flag 19 and 20.
    const std::ptrdiff_t a = Slot(&KDNIKdnDocInfo::SetFilePath);
    EXPECT_EQ(Slot(&KDNIKdnDocInfo::GetCompressFile) - a, 2);
    EXPECT_EQ(Slot(&KDNIKdnDocInfo::SetCompressFile) - a, 3);
    // The loaded-from-document flag is slots 23 and 24 of the document
    // information and 29 and 30 of the PDM window.
    EXPECT_EQ(Slot(&KDNIKdnDocInfo::SetLoadedFromKdnDoc) - a, 6);
    EXPECT_EQ(Slot(&KDNIKdnDocInfo::GetLoadedFromKdnDoc) - a, 7);
    EXPECT_EQ(Slot(&KDNIKdnDocInfo::GetRepNodeContainer) - a, 8);
    const std::ptrdiff_t w = Slot(&KDNIKdnFrmWindow::SetNecessaryData);
    const SlotRow rows[] = {
        {"SetRepNodeContainer", Slot(&KDNIKdnFrmWindow::SetRepNodeContainer) - w, 5},
        {"Cleanup", Slot(&KDNIKdnFrmWindow::Cleanup) - w, 9},
        {"SetLoadedFromKdnDoc", Slot(&KDNIKdnFrmWindow::SetLoadedFromKdnDoc) - w, 12},
        {"GetLoadedFromKdnDoc", Slot(&KDNIKdnFrmWindow::GetLoadedFromKdnDoc) - w, 13},
    };
    ExpectSlots("KDNIKdnFrmWindow::SetNecessaryData", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // Drawings: the document pointer is slot 17, the dirty test 23; the
    // product-structure window: its frame window 17 and 18, the script's
    // title 20 and 21.
    const std::ptrdiff_t d = Slot(&KDNIDrawing::GetDocumentPtr);
    EXPECT_EQ(Slot(&KDNIDrawing::CatiaFilePdmNodeExists) - d, 2);
    EXPECT_EQ(Slot(&KDNIDrawing::DocumentIsDirty) - d, 6);
    const std::ptrdiff_t p = Slot(&KDNIPsnFrmWindow::SetFrmWindowPtr);
    EXPECT_EQ(Slot(&KDNIPsnFrmWindow::SetAsCurrentWindow) - p, 2);
    EXPECT_EQ(Slot(&KDNIPsnFrmWindow::UnsetWindowTitleFromScript) - p, 4);
  }
  {
    // The server requests: Login is slot 17, ExpandWithCustomExpandByCusMethod 72;
    // each second overload directly follows the first, the third download form
    // the second.
    using I = KDNICommunicationServices;
    using ExpandNode = HRESULT (I::*)(const KDNINodeAttributes_var&, const KDNDialogObjContainer&,
                                      CATIDOMDocument_var*, CATBoolean, const CATUnicodeString&);
    using ExpandList = HRESULT (I::*)(const CATListValCATBaseUnknown_var&, const KDNDialogObjContainer&,
                                      CATIDOMDocument_var*, CATBoolean, CATBoolean, const CATUnicodeString&);
    using DeleteOne = HRESULT (I::*)(const CATBaseUnknown_var&, CATIDOMDocument_var*);
    using FilteredOne = HRESULT (I::*)(const CATListValCATBaseUnknown_var&, const CATBoolean&,
                                       CATIDOMDocument_var*, CATUnicodeString*);
    using DownloadOne = HRESULT (I::*)(const CATBaseUnknown_var&, CATBaseUnknown_var*);
    using UploadOne = HRESULT (I::*)(const KDNIPdmNode_var&, const CATUnicodeString&, CATUnicodeString*);
    const std::ptrdiff_t a = Slot(&I::Login);
    const SlotRow rows[] = {
        {"GetDatabaseNames", Slot(&I::GetDatabaseNames) - a, 3},
        {"Expand (list)", Slot(static_cast<ExpandList>(&I::Expand)) - a, 6},
        {"Expand (node)", Slot(static_cast<ExpandNode>(&I::Expand)) - a, 7},
        {"MultiExpand (node)", Slot(static_cast<ExpandNode>(&I::MultiExpand)) - a, 9},
        {"CheckIn", Slot(&I::CheckIn) - a, 11},
        {"Delete (node)", Slot(static_cast<DeleteOne>(&I::Delete)) - a, 17},
        {"GetFilteredModelsForPartSet (document)", Slot(static_cast<FilteredOne>(&I::GetFilteredModelsForPartSet)) - a, 24},
        {"CallServerMethod", Slot(&I::CallServerMethod) - a, 30},
        {"DownloadWithClientFileTransceiver (node)", Slot(static_cast<DownloadOne>(&I::DownloadWithClientFileTransceiver)) - a, 38},
        {"UploadWithClientFileTransceiver (node)", Slot(static_cast<UploadOne>(&I::UploadWithClientFileTransceiver)) - a, 40},
        {"GetUploadResult", Slot(&I::GetUploadResult) - a, 42},
        {"Revise", Slot(&I::Revise) - a, 47},
        {"ExpandWithCustomExpandByCusMethod", Slot(&I::ExpandWithCustomExpandByCusMethod) - a, 55},
    };
    ExpectSlots("KDNICommunicationServices::Login", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // The session-global object: the node container is slot 17, the
    // asynchronous-request dialog's removal 54; the object forms of the upload
    // entries follow their file-name forms.
    using UploadedNode = HRESULT (KDNIGlobal::*)(const CATBaseUnknown_var&);
    using UploadFailedNode = HRESULT (KDNIGlobal::*)(const KDNIPdmObjNode_var&);
    const std::ptrdiff_t a = Slot(&KDNIGlobal::GetGlobalPdmNodeContainer);
    const SlotRow rows[] = {
        {"CreateAsyncMgr", Slot(&KDNIGlobal::CreateAsyncMgr) - a, 4},
        {"SetLoginExpired", Slot(&KDNIGlobal::SetLoginExpired) - a, 10},
        {"AddMessagesFromPdmToInfoListDialog", Slot(&KDNIGlobal::AddMessagesFromPdmToInfoListDialog) - a, 15},
        {"AddUploadedFileInfo (node)", Slot(static_cast<UploadedNode>(&KDNIGlobal::AddUploadedFileInfo)) - a, 27},
        {"AddFileUploadFailedInfo (node)", Slot(static_cast<UploadFailedNode>(&KDNIGlobal::AddFileUploadFailedInfo)) - a, 30},
        {"GetInfoListDialogPtr", Slot(&KDNIGlobal::GetInfoListDialogPtr) - a, 34},
        {"DeleteAsyncPdmRequestDialog", Slot(&KDNIGlobal::DeleteAsyncPdmRequestDialog) - a, 37},
    };
    ExpectSlots("KDNIGlobal::GetGlobalPdmNodeContainer", rows, sizeof(rows) / sizeof(rows[0]));
  }
  {
    // One asynchronous request: SetAction is slot 17, GetDestructingContext 31;
    // the reading form of CheckForSchemaSetting comes before the setting form.
    using I = KDNIAsyncPdmRequest;
    using CheckRead = CATBoolean (I::*)();
    using CheckSet = void (I::*)(CATBoolean);
    const std::ptrdiff_t a = Slot(&I::SetAction);
    const SlotRow rows[] = {
        {"CheckForSchemaSetting (read)", Slot(static_cast<CheckRead>(&I::CheckForSchemaSetting)) - a, 2},
        {"CheckForSchemaSetting (set)", Slot(static_cast<CheckSet>(&I::CheckForSchemaSetting)) - a, 3},
        {"CallExternalClientExe", Slot(&I::CallExternalClientExe) - a, 9},
        {"GetDestructingContext", Slot(&I::GetDestructingContext) - a, 14},
    };
    ExpectSlots("KDNIAsyncPdmRequest::SetAction", rows, sizeof(rows) / sizeof(rows[0]));
  }
}
