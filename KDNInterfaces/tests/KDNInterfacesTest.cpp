// The interfaces library: identifiers, metaclasses, load-time registration and
// typed handles of the system's 26 interfaces.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIContainerContent.h"
#include "KDNICtx.h"
#include "KDNIDrawing.h"
#include "KDNIGlobal.h"
#include "KDNIInfoNode.h"
#include "KDNILinkToPsn.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeCont.h"
#include "KDNINodeFactory.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNIKdnDocInfo.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "CATUnicodeString.h"

namespace {

struct InterfaceRow {
  const char* name;
  const char* iid;   // registry form
  const char* base;  // name of the base metaclass
  const IID* exported;
  CATMetaClass** metaObjectMember;
  const IID& (*classId)();
  const char* (*className)();
  CATMetaClass* (*metaObject)();
};

// In the order in which the library registers them.
const InterfaceRow kInterfaces[] = {
    {"KDNIAsyncPdmRequest", "{45D84C05-B63D-4B8E-8F6C-B79F26FC97EF}", "CATBaseUnknown", &IID_KDNIAsyncPdmRequest, &KDNIAsyncPdmRequest::meta_object,
     &KDNIAsyncPdmRequest::ClassId, &KDNIAsyncPdmRequest::ClassName, &KDNIAsyncPdmRequest::MetaObject},
    {"KDNICommunicationServices", "{6870CDCF-F1FA-4604-AD06-BFF137227FF0}", "CATBaseUnknown", &IID_KDNICommunicationServices, &KDNICommunicationServices::meta_object,
     &KDNICommunicationServices::ClassId, &KDNICommunicationServices::ClassName, &KDNICommunicationServices::MetaObject},
    {"KDNIContainerContent", "{67BBE963-0E59-458F-8A2B-9724F577663E}", "CATBaseUnknown", &IID_KDNIContainerContent, &KDNIContainerContent::meta_object,
     &KDNIContainerContent::ClassId, &KDNIContainerContent::ClassName, &KDNIContainerContent::MetaObject},
    {"KDNICtx", "{A8325A4A-23C7-414F-8910-F0730C5FA726}", "CATBaseUnknown", &IID_KDNICtx, &KDNICtx::meta_object,
     &KDNICtx::ClassId, &KDNICtx::ClassName, &KDNICtx::MetaObject},
    {"KDNIDrawing", "{0C7814DE-83ED-402C-BCAF-863FD19E4BD2}", "CATBaseUnknown", &IID_KDNIDrawing, &KDNIDrawing::meta_object,
     &KDNIDrawing::ClassId, &KDNIDrawing::ClassName, &KDNIDrawing::MetaObject},
    {"KDNIGlobal", "{46084933-C554-4FA2-B52A-43931B399D97}", "CATBaseUnknown", &IID_KDNIGlobal, &KDNIGlobal::meta_object,
     &KDNIGlobal::ClassId, &KDNIGlobal::ClassName, &KDNIGlobal::MetaObject},
    {"KDNIInfoNode", "{27899932-1E21-47AA-84D0-086639AF0395}", "CATBaseUnknown", &IID_KDNIInfoNode, &KDNIInfoNode::meta_object,
     &KDNIInfoNode::ClassId, &KDNIInfoNode::ClassName, &KDNIInfoNode::MetaObject},
    {"KDNILinkToPsn", "{935BDEE3-D5CD-4F4F-B0A6-A0C327318879}", "CATBaseUnknown", &IID_KDNILinkToPsn, &KDNILinkToPsn::meta_object,
     &KDNILinkToPsn::ClassId, &KDNILinkToPsn::ClassName, &KDNILinkToPsn::MetaObject},
    {"KDNILinkToKdn", "{B0477F40-DF94-4249-82ED-DB6BB75D5B86}", "CATBaseUnknown", &IID_KDNILinkToKdn, &KDNILinkToKdn::meta_object,
     &KDNILinkToKdn::ClassId, &KDNILinkToKdn::ClassName, &KDNILinkToKdn::MetaObject},
    {"KDNILoadCtx", "{0F9F733C-F452-4422-85B7-B747DF329F22}", "CATBaseUnknown", &IID_KDNILoadCtx, &KDNILoadCtx::meta_object,
     &KDNILoadCtx::ClassId, &KDNILoadCtx::ClassName, &KDNILoadCtx::MetaObject},
    {"KDNINode", "{7A8FAD03-55E0-4D32-B8F6-D3B7B17FF0F3}", "CATBaseUnknown", &IID_KDNINode, &KDNINode::meta_object,
     &KDNINode::ClassId, &KDNINode::ClassName, &KDNINode::MetaObject},
    {"KDNINodeAttributes", "{3879D2CC-6F3A-449E-B3B2-EA360C7A12DC}", "CATBaseUnknown", &IID_KDNINodeAttributes, &KDNINodeAttributes::meta_object,
     &KDNINodeAttributes::ClassId, &KDNINodeAttributes::ClassName, &KDNINodeAttributes::MetaObject},
    {"KDNINodeCont", "{BE061F97-1D60-47CC-9DC1-852CC451710D}", "CATBaseUnknown", &IID_KDNINodeCont, &KDNINodeCont::meta_object,
     &KDNINodeCont::ClassId, &KDNINodeCont::ClassName, &KDNINodeCont::MetaObject},
    {"KDNINodeFactory", "{45FF062E-494A-4B28-956C-5ABEEA5477E8}", "CATBaseUnknown", &IID_KDNINodeFactory, &KDNINodeFactory::meta_object,
     &KDNINodeFactory::ClassId, &KDNINodeFactory::ClassName, &KDNINodeFactory::MetaObject},
    {"KDNINodeRelations", "{4B3C6502-2016-4164-B389-21452C96BFBF}", "CATBaseUnknown", &IID_KDNINodeRelations, &KDNINodeRelations::meta_object,
     &KDNINodeRelations::ClassId, &KDNINodeRelations::ClassName, &KDNINodeRelations::MetaObject},
    {"KDNIPdmNode", "{2A08CF0C-197B-4B5C-88B5-A15FE8CB4FF1}", "CATBaseUnknown", &IID_KDNIPdmNode, &KDNIPdmNode::meta_object,
     &KDNIPdmNode::ClassId, &KDNIPdmNode::ClassName, &KDNIPdmNode::MetaObject},
    {"KDNIPdmNodeCont", "{8B1263D3-C259-49DB-B1D9-276A6C62A5F9}", "KDNINodeCont", &IID_KDNIPdmNodeCont, &KDNIPdmNodeCont::meta_object,
     &KDNIPdmNodeCont::ClassId, &KDNIPdmNodeCont::ClassName, &KDNIPdmNodeCont::MetaObject},
    {"KDNIPdmObjNode", "{6E557701-4E58-43F1-9244-11A1C5A3BBD2}", "CATBaseUnknown", &IID_KDNIPdmObjNode, &KDNIPdmObjNode::meta_object,
     &KDNIPdmObjNode::ClassId, &KDNIPdmObjNode::ClassName, &KDNIPdmObjNode::MetaObject},
    {"KDNIPdmRelNode", "{88F2A96A-2B94-4C56-BE79-8F7F5D274C84}", "CATBaseUnknown", &IID_KDNIPdmRelNode, &KDNIPdmRelNode::meta_object,
     &KDNIPdmRelNode::ClassId, &KDNIPdmRelNode::ClassName, &KDNIPdmRelNode::MetaObject},
    {"KDNIPdmUpdCtx", "{940EF1E8-3253-4E10-86ED-A55163CDFAE6}", "CATBaseUnknown", &IID_KDNIPdmUpdCtx, &KDNIPdmUpdCtx::meta_object,
     &KDNIPdmUpdCtx::ClassId, &KDNIPdmUpdCtx::ClassName, &KDNIPdmUpdCtx::MetaObject},
    {"KDNIPsnFrmWindow", "{68BC01AC-DD0D-48E7-971C-2972FA612CB2}", "CATBaseUnknown", &IID_KDNIPsnFrmWindow, &KDNIPsnFrmWindow::meta_object,
     &KDNIPsnFrmWindow::ClassId, &KDNIPsnFrmWindow::ClassName, &KDNIPsnFrmWindow::MetaObject},
    {"KDNIPsnNode", "{CCCF61B2-A817-44C2-BDC0-577C20BBACE9}", "CATBaseUnknown", &IID_KDNIPsnNode, &KDNIPsnNode::meta_object,
     &KDNIPsnNode::ClassId, &KDNIPsnNode::ClassName, &KDNIPsnNode::MetaObject},
    {"KDNIKdnDocInfo", "{994E37CD-AA2B-4AAE-B510-7FD613D5E2CB}", "CATBaseUnknown", &IID_KDNIKdnDocInfo, &KDNIKdnDocInfo::meta_object,
     &KDNIKdnDocInfo::ClassId, &KDNIKdnDocInfo::ClassName, &KDNIKdnDocInfo::MetaObject},
    {"KDNIKdnFrmWindow", "{24D78617-C6FD-4554-AD28-6F88205176DE}", "CATBaseUnknown", &IID_KDNIKdnFrmWindow, &KDNIKdnFrmWindow::meta_object,
     &KDNIKdnFrmWindow::ClassId, &KDNIKdnFrmWindow::ClassName, &KDNIKdnFrmWindow::MetaObject},
    {"KDNIRepNode", "{CB3829C5-F40C-4FED-B350-2B3866EAD1C2}", "CATBaseUnknown", &IID_KDNIRepNode, &KDNIRepNode::meta_object,
     &KDNIRepNode::ClassId, &KDNIRepNode::ClassName, &KDNIRepNode::MetaObject},
    {"KDNIRepNodeCont", "{2582DBC7-6CAA-401E-9C9B-E7A9E382E7CD}", "KDNINodeCont", &IID_KDNIRepNodeCont, &KDNIRepNodeCont::meta_object,
     &KDNIRepNodeCont::ClassId, &KDNIRepNodeCont::ClassName, &KDNIRepNodeCont::MetaObject},
};

std::string RegistryForm(const IID& id) {
  char text[39];
  GUIDToString(id, text);
  return text;
}

}  // namespace

// Runs first in this program: nothing has asked for a metaclass yet, so whatever
// exists was made while the library was loaded.
TEST(KDNInterfaces, EveryInterfaceIsRegisteredWhenTheLibraryIsLoaded) {
  for (const InterfaceRow& row : kInterfaces) {
    SCOPED_TRACE(row.name);
    CATMetaClass* atLoad = *row.metaObjectMember;
    ASSERT_NE(atLoad, nullptr);
    EXPECT_EQ(CATGetMetaClassOfIID(*row.exported), atLoad);
    EXPECT_EQ(row.metaObject(), atLoad);
  }
  // And no other: the interfaces of the update-PDM run and of the
  // synchronise-part manager are the user-interface library's own.
  const IID UserInterfaceLibraryOnes[] = {
      {0x4F802856, 0x360F, 0x4BFC, {0xA7, 0xA1, 0x22, 0x4D, 0x53, 0x3B, 0xD2, 0xE4}},
      {0xE9AEEA85, 0xEA7C, 0x4364, {0x94, 0x01, 0xBF, 0x0F, 0x1F, 0xFE, 0x47, 0xD6}},
  };
  for (const IID& iid : UserInterfaceLibraryOnes) EXPECT_EQ(CATGetMetaClassOfIID(iid), nullptr) << RegistryForm(iid);
}

TEST(KDNInterfaces, IdentifiersAndClassNamesMatchTheTable) {
  std::set<std::string> seen;
  for (const InterfaceRow& row : kInterfaces) {
    SCOPED_TRACE(row.name);
    const IID& id = row.classId();  // before any other member of the row
    EXPECT_EQ(RegistryForm(id), row.iid);
    EXPECT_EQ(&id, row.exported) << "ClassId() refers to the exported identifier itself";
    EXPECT_STREQ(row.className(), row.name);
    seen.insert(row.iid);
  }
  EXPECT_EQ(seen.size(), 26u);
}

TEST(KDNInterfaces, MetaclassesAreExternalInterfacesWithTheirBase) {
  for (const InterfaceRow& row : kInterfaces) {
    SCOPED_TRACE(row.name);
    CATMetaClass* meta = row.metaObject();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->GetTypeOfClass(), 8);
    ASSERT_NE(meta->GetFWname(), nullptr);
    EXPECT_STREQ(meta->GetFWname(), "External");
    EXPECT_STREQ(meta->GetClassName(), row.name);
    EXPECT_TRUE(meta->GetClassId() == *row.exported);
    ASSERT_NE(meta->GetMetaObjectOfBaseClass(), nullptr);
    EXPECT_STREQ(meta->GetMetaObjectOfBaseClass()->GetClassName(), row.base);
    EXPECT_EQ(meta->GetMetaObjectOfBaseClass2(), nullptr);
  }
  EXPECT_EQ(KDNIPdmNodeCont::MetaObject()->GetMetaObjectOfBaseClass(), KDNINodeCont::MetaObject());
  EXPECT_EQ(KDNIRepNodeCont::MetaObject()->GetMetaObjectOfBaseClass(), KDNINodeCont::MetaObject());
  EXPECT_EQ(KDNINode::MetaObject()->GetMetaObjectOfBaseClass(), CATBaseUnknown::MetaObject());
}

// Interfaces that repeat the leading operations of another one do not derive from
// it; only the two node containers are kinds of KDNINodeCont.
TEST(KDNInterfaces, KindOfFollowsTheMetaclassBaseOnly) {
  struct Case {
    CATMetaClass* meta;
    const char* name;
    int expected;
  } cases[] = {
      {KDNIPdmNodeCont::MetaObject(), "KDNINodeCont", 1},
      {KDNIRepNodeCont::MetaObject(), "KDNINodeCont", 1},
      {KDNIPdmNodeCont::MetaObject(), "CATBaseUnknown", 1},
      {KDNIPdmObjNode::MetaObject(), "KDNIPdmNode", 0},
      {KDNIPdmRelNode::MetaObject(), "KDNIPdmNode", 0},
      {KDNIRepNode::MetaObject(), "KDNINode", 0},
      {KDNILoadCtx::MetaObject(), "KDNICtx", 0},
      {KDNIPdmUpdCtx::MetaObject(), "KDNICtx", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.meta->IsAKindOf(c.name), c.expected) << c.meta->GetClassName() << " / " << c.name;
}

// Common call forms must pick one overload without casts.
static_assert(requires(KDNIRepNode& r, CATBoolean* pb, CATListValCATBaseUnknown_var* pl) {
  r.UseCachedDataAtUpdate(FALSE);
  r.UseCachedDataAtUpdate(TRUE);
  r.UseCachedDataAtUpdate(pb);
  r.GetDirectChildren(pl, FALSE);
  r.GetDirectChildren(pl, pl, TRUE);
  r.GetFilteredDirectChildren("Part", pl);
  r.GetFilteredDirectChildren("name", "value", pl);
});
static_assert(requires(KDNIPdmNode& n, CATUnicodeString* ps, CATBoolean* pb) {
  n.SetKdnInfoAttr("Outdated", TRUE);
  n.SetKdnInfoAttr("State", "Released");
  n.GetKdnInfoAttr("Outdated", pb, FALSE, pb);
  n.GetKdnInfoAttr("State", ps, FALSE, pb, FALSE);
});
static_assert(requires(KDNICtx& c, KDNIInfoNode_var& spInfo, CATListValCATBaseUnknown_var& l,
                       CATBaseUnknown_var* psp, CATUnicodeString* ps) {
  c.SetAttr("name", "value");
  c.SetAttr("name", spInfo);
  c.SetAttr("name", l);
  c.SetAttr("name", "key", spInfo);
  c.GetAttr("name", ps);
  c.GetAttr("name", psp);
  c.GetAttr("name", &l);
});
static_assert(requires(KDNIPdmUpdCtx& c, KDNIAsyncPdmRequest& a, CATBoolean* pb, CATUnicodeString* ps) {
  c.IsCanceled(TRUE);
  c.IsInDuplicateProcess(FALSE);
  c.SetUpdInfoAttr("CheckPostProcUpdate", "true");
  c.GetUpdInfoAttr("CheckPostProcUpdate", ps);
  c.GetUpdInfoAttrVal("CheckPostProcUpdate", pb);
  a.CheckForSchemaSetting(FALSE);
});
static_assert(requires(KDNIPdmNodeCont& c, CATListValCATBaseUnknown_var* pl, CATUnicodeString& path) {
  c.UpdatePdmGraph(path, pl, NULL, "function", FALSE, TRUE);
  c.GetPdmNodes("Part", "item_number", "4711", pl);
});
static_assert(requires(KDNIGlobal& g, KDNIPdmObjNode_var& spObj, CATBaseUnknown_var& spAny) {
  g.AddUploadedFileInfo("Part.CATPart");
  g.AddUploadedFileInfo(spAny);
  g.AddFileUploadFailedInfo("Part.CATPart");
  g.AddFileUploadFailedInfo(spObj);
});
static_assert(requires(KDNICommunicationServices& s, const CATListValCATUnicodeString& l) {
  s.UploadWithClientFileTransceiverAsync(l, l, l, l, l, l, l, l);
});

// A component that answers KDNINode and nothing else of this library.
class KDNTestNodeComponent : public KDNINode {
  CATDeclareClass;

 public:
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override {
    if (!pusNodeDescriptionString) return E_POINTER;
    *pusNodeDescriptionString = "test node";
    return S_OK;
  }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override {
    if (!pusPdmClass) return E_POINTER;
    *pusPdmClass = "TestClass";
    return S_OK;
  }
};

namespace {

template <class Handle>
bool HandleIsNull(const CATBaseUnknown_var& iObject) {
  Handle byHandle(iObject);
  Handle byPointer;
  byPointer = static_cast<CATBaseUnknown*>(iObject);
  return !byHandle && !byPointer;
}

class KDNInterfacesHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    CATBaseUnknown* object = new KDNTestNodeComponent;
    _spObject = object;
    object->Release();
  }
  CATBaseUnknown_var _spObject;
};

}  // namespace

CATImplementClass(KDNTestNodeComponent, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNINode, KDNTestNodeComponent);

TEST_F(KDNInterfacesHandles, TheImplementedInterfaceIsReachedThroughItsHandle) {
  KDNINode_var spINode(_spObject);
  ASSERT_TRUE(!!spINode);
  CATUnicodeString usText;
  EXPECT_EQ(spINode->GetPdmClass(&usText), S_OK);
  EXPECT_TRUE(usText == "TestClass");
  EXPECT_EQ(spINode->GetNodeDescriptionString(&usText), S_OK);
  EXPECT_TRUE(usText == "test node");
  EXPECT_TRUE(spINode == _spObject);

  void* pINode = nullptr;
  ASSERT_EQ(_spObject->QueryInterface(IID_KDNINode, &pINode), S_OK);
  EXPECT_EQ(pINode, static_cast<KDNINode*>(spINode));
  static_cast<KDNINode*>(pINode)->Release();
}

TEST_F(KDNInterfacesHandles, HandlesOfInterfacesTheObjectDoesNotImplementAreNull) {
  struct Row {
    const char* name;
    bool (*isNull)(const CATBaseUnknown_var&);
  } rows[] = {
      {"KDNIAsyncPdmRequest", &HandleIsNull<KDNIAsyncPdmRequest_var>},
      {"KDNICommunicationServices", &HandleIsNull<KDNICommunicationServices_var>},
      {"KDNIContainerContent", &HandleIsNull<KDNIContainerContent_var>},
      {"KDNICtx", &HandleIsNull<KDNICtx_var>},
      {"KDNIDrawing", &HandleIsNull<KDNIDrawing_var>},
      {"KDNIGlobal", &HandleIsNull<KDNIGlobal_var>},
      {"KDNIInfoNode", &HandleIsNull<KDNIInfoNode_var>},
      {"KDNILinkToPsn", &HandleIsNull<KDNILinkToPsn_var>},
      {"KDNILinkToKdn", &HandleIsNull<KDNILinkToKdn_var>},
      {"KDNILoadCtx", &HandleIsNull<KDNILoadCtx_var>},
      {"KDNINodeAttributes", &HandleIsNull<KDNINodeAttributes_var>},
      {"KDNINodeCont", &HandleIsNull<KDNINodeCont_var>},
      {"KDNINodeFactory", &HandleIsNull<KDNINodeFactory_var>},
      {"KDNINodeRelations", &HandleIsNull<KDNINodeRelations_var>},
      {"KDNIPdmNode", &HandleIsNull<KDNIPdmNode_var>},
      {"KDNIPdmNodeCont", &HandleIsNull<KDNIPdmNodeCont_var>},
      {"KDNIPdmObjNode", &HandleIsNull<KDNIPdmObjNode_var>},
      {"KDNIPdmRelNode", &HandleIsNull<KDNIPdmRelNode_var>},
      {"KDNIPdmUpdCtx", &HandleIsNull<KDNIPdmUpdCtx_var>},
      {"KDNIPsnFrmWindow", &HandleIsNull<KDNIPsnFrmWindow_var>},
      {"KDNIPsnNode", &HandleIsNull<KDNIPsnNode_var>},
      {"KDNIKdnDocInfo", &HandleIsNull<KDNIKdnDocInfo_var>},
      {"KDNIKdnFrmWindow", &HandleIsNull<KDNIKdnFrmWindow_var>},
      {"KDNIRepNode", &HandleIsNull<KDNIRepNode_var>},
      {"KDNIRepNodeCont", &HandleIsNull<KDNIRepNodeCont_var>},
  };
  for (const Row& row : rows) EXPECT_TRUE(row.isNull(_spObject)) << row.name;
}

TEST_F(KDNInterfacesHandles, NoComponentAnswersTheTwoUnusedInterfaces) {
  for (const IID* iid : {&IID_KDNIContainerContent, &IID_KDNINodeFactory}) {
    void* p = reinterpret_cast<void*>(1);
    EXPECT_TRUE(FAILED(_spObject->QueryInterface(*iid, &p))) << RegistryForm(*iid);
    EXPECT_EQ(p, nullptr);
  }
}

// ---- the order of the communication component's operations ----

namespace {

// The virtual-table entry a pointer to a virtual member function names (the
// Itanium C++ ABI of the platforms we build on: the pointer holds one more
// than the entry's byte offset).
template <class MemberFunction>
long VirtualSlotOf(MemberFunction pFunction) {
  struct Representation {
    std::uintptr_t uPointer;
    std::ptrdiff_t iAdjustment;
  } Raw;
  static_assert(sizeof(pFunction) == sizeof(Raw), "a pointer to a member function of two words");
  std::memcpy(&Raw, &pFunction, sizeof Raw);
  if ((Raw.uPointer & 1) == 0) return -1;  // not virtual
  return static_cast<long>((Raw.uPointer - 1) / sizeof(void*));
}

}  // namespace

// The late-loaded communication component is reached through the slots of
// its interface: the 56 operations keep their places (counted from Login,
// slot 17, to ExpandWithCustomExpandByCusMethod, slot 72).
TEST(KDNInterfaces, TheCommunicationServicesKeepTheirSlots) {
  using S = KDNICommunicationServices;
  const long iLogin = VirtualSlotOf(&S::Login);
  ASSERT_GE(iLogin, 0);
  const std::pair<const char*, long> Cases[] = {
      {"Logout", VirtualSlotOf(&S::Logout)},
      {"GetPdmSessionInformation", VirtualSlotOf(&S::GetPdmSessionInformation)},
      {"GetDatabaseNames", VirtualSlotOf(&S::GetDatabaseNames)},
      {"Query", VirtualSlotOf(&S::Query)},
      {"ExpandNeighborhood", VirtualSlotOf(&S::ExpandNeighborhood)},
      {"CheckIn", VirtualSlotOf(&S::CheckIn)},
      {"UpdateItem", VirtualSlotOf(&S::UpdateItem)},
      {"UpdatePdmFileData", VirtualSlotOf(&S::UpdatePdmFileData)},
      {"UpdatePdmFileDataAsync", VirtualSlotOf(&S::UpdatePdmFileDataAsync)},
      {"SynchronizePart", VirtualSlotOf(&S::SynchronizePart)},
      {"GetSoapResponseAfterAsyncCall", VirtualSlotOf(&S::GetSoapResponseAfterAsyncCall)},
      {"GetUploadResult", VirtualSlotOf(&S::GetUploadResult)},
      {"Revise", VirtualSlotOf(&S::Revise)},
      {"UpdateSubCmpRels", VirtualSlotOf(&S::UpdateSubCmpRels)},
      {"SyncStrucFileToPart", VirtualSlotOf(&S::SyncStrucFileToPart)},
      {"GetPdmObjects", VirtualSlotOf(&S::GetPdmObjects)},
      {"ExpandWithCustomExpandByCusMethod", VirtualSlotOf(&S::ExpandWithCustomExpandByCusMethod)},
  };
  const long Expected[] = {18, 19, 20, 21, 27, 28, 35, 37, 38, 44, 51, 59, 64, 65, 66, 71, 72};
  static_assert(sizeof(Expected) / sizeof(Expected[0]) == sizeof(Cases) / sizeof(Cases[0]));
  for (size_t i = 0; i < sizeof(Expected) / sizeof(Expected[0]); i++)
    EXPECT_EQ(Cases[i].second - iLogin + 17, Expected[i]) << Cases[i].first;
}
