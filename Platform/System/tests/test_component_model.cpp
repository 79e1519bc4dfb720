// The component model: late types, extensions, handles, identity and loading by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATLiveComponents.h"
#include "TSTInterfaces.h"

namespace {

int g_nodes = 0;
int g_extensions = 0;
std::string g_NameSeenWhenMade;
bool g_bOwnInterfaceWhenMade = true;

// Late type "TSTNode", and "TSTSubNode" derived from it.
class TSTNode : public TSTIName {
  CATDeclareClass;

 public:
  TSTNode() { ++g_nodes; }
  ~TSTNode() override { --g_nodes; }
  const char* Name() override { return "node"; }
};

class TSTSubNode : public TSTNode {
  CATDeclareClass;

 public:
  const char* Name() override { return "subnode"; }
};

// Data extension of TSTNode implementing a counter: its state shows identity.
class TSTECounterOnNode : public TSTICounter {
  CATDeclareClass;

 public:
  TSTECounterOnNode() {
    ++g_extensions;
    // Bound to its component while it is made: the component answers, and
    // asking for this very interface makes no second extension.
    TSTIName_var spName(GetImpl());
    g_NameSeenWhenMade = !!spName ? spName->Name() : "";
    g_bOwnInterfaceWhenMade = !!TSTICounter_var(GetImpl());
  }
  ~TSTECounterOnNode() override { --g_extensions; }
  int Next() override { return ++_n; }

 private:
  int _n = 0;
};

// A plain class registered with no interface.
class TSTPlain : public CATBaseUnknown {
  CATDeclareClass;
};

// Late type "TSTEndingNode", whose counter extension asks its component for
// interfaces while the component ends: what it found, one bit each (1: the
// component's own name, 2: the counter).
int g_endingAnswers = -1;

class TSTEndingNode : public TSTIName {
  CATDeclareClass;

 public:
  const char* Name() override { return "ending"; }
};

class TSTECounterOnEndingNode : public TSTICounter {
  CATDeclareClass;

 public:
  ~TSTECounterOnEndingNode() override {
    // The component, as the extension knew it (it is cut from the extension
    // before the extension goes, and goes last itself).
    if (!_component) return;
    g_endingAnswers = 0;
    void* pName = nullptr;
    if (SUCCEEDED(_component->QueryInterface(IID_TSTIName, &pName)) && pName) {
      g_endingAnswers |= 1;
      static_cast<TSTIName*>(pName)->Release();
    }
    void* pCounter = nullptr;
    if (SUCCEEDED(_component->QueryInterface(IID_TSTICounter, &pCounter)) && pCounter) g_endingAnswers |= 2;
  }
  int Next() override {
    _component = GetImpl();
    return ++_n;
  }

 private:
  CATBaseUnknown* _component = nullptr;
  int _n = 0;
};

}  // namespace

CATImplementClass(TSTNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(TSTIName, TSTNode);
CATImplementClass(TSTSubNode, Implementation, TSTNode, CATNull);
CATImplementClass(TSTECounterOnNode, DataExtension, CATBaseUnknown, TSTNode);
CATImplementBOA(TSTICounter, TSTECounterOnNode);
CATImplementClass(TSTPlain, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(TSTEndingNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(TSTIName, TSTEndingNode);
CATImplementClass(TSTECounterOnEndingNode, DataExtension, CATBaseUnknown, TSTEndingNode);
CATImplementBOA(TSTICounter, TSTECounterOnEndingNode);

// Late type "TSTExtensionsOnly": no class implements it, a data extension
// gives its objects their counter.
class TSTECounterOnExtensionsOnly : public TSTICounter {
  CATDeclareClass;

 public:
  TSTECounterOnExtensionsOnly() { ++g_extensions; }
  ~TSTECounterOnExtensionsOnly() override { --g_extensions; }
  int Next() override { return ++_n; }

 private:
  int _n = 0;
};
CATImplementClass(TSTECounterOnExtensionsOnly, DataExtension, CATBaseUnknown, TSTExtensionsOnly);
CATImplementBOA(TSTICounter, TSTECounterOnExtensionsOnly);

// An extension of two late types: "TSTExtensionsOnly", and
// "TSTAlsoExtended" added to it.
class TSTEExtraOnTwo : public TSTIExtra {
  CATDeclareClass;

 public:
  int Value() override { return 7; }
};
CATImplementClass(TSTEExtraOnTwo, DataExtension, CATBaseUnknown, TSTExtensionsOnly);
CATAddClassExtension(TSTEExtraOnTwo, TSTAlsoExtended);
CATImplementBOA(TSTIExtra, TSTEExtraOnTwo);

// Answers are kept with a component; one that ends answers only what still
// stands, never an extension already gone (or going).
TEST(ComponentModel, AnEndingComponentAnswersNoExtensionThatIsGone) {
  TSTEndingNode* node = new TSTEndingNode;
  {
    TSTICounter_var counter(node);
    ASSERT_FALSE(!counter);
    EXPECT_EQ(counter->Next(), 1);
    TSTICounter_var again(node);
    EXPECT_EQ(again->Next(), 2) << "the same extension, answered again";
    TSTINever_var never(node);
    EXPECT_TRUE(!never);
    EXPECT_TRUE(!TSTINever_var(node)) << "a kept miss stays a miss";
  }
  g_endingAnswers = -1;
  node->Release();
  EXPECT_EQ(g_endingAnswers, 1);
}

TEST(ComponentModel, LateTypeInheritanceAnswersBaseInterfacesAndExtensions) {
  {
    TSTSubNode* sub = new TSTSubNode;
    TSTIName_var name(sub);
    ASSERT_FALSE(!name);
    EXPECT_STREQ(name->Name(), "subnode");
    // The extension of the base late type answers for the derived one.
    TSTICounter_var counter(name);
    ASSERT_FALSE(!counter);
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_STREQ(sub->GetLateType(), "TSTSubNode");
    EXPECT_TRUE(sub->IsAKindOf("TSTNode"));
    EXPECT_TRUE(sub->IsAKindOf("CATBaseUnknown"));
    EXPECT_FALSE(sub->IsAKindOf("TSTPlain"));
    EXPECT_STREQ(sub->IsA(), "TSTSubNode");
    sub->Release();
  }
  EXPECT_EQ(g_nodes, 0);
  EXPECT_EQ(g_extensions, 0);
}

// A late type that only data extensions extend is made as a bare component
// of that late type: its interfaces are its extensions', one extension per
// component, and it ends with its last reference.
TEST(ComponentModel, ALateTypeWithOnlyDataExtensionsIsMadeAsABareComponent) {
  const int iLive = CATGetLiveComponents("TSTExtensionsOnly");
  TSTICounter* pFirst = nullptr;
  ASSERT_EQ(CATInstantiateComponent("TSTExtensionsOnly", IID_TSTICounter, reinterpret_cast<void**>(&pFirst)), S_OK);
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(CATGetLiveComponents("TSTExtensionsOnly"), iLive + 1);
  EXPECT_EQ(pFirst->Next(), 1);
  CATBaseUnknown* pComponent = pFirst->GetImpl();
  EXPECT_STREQ(pComponent->GetLateType(), "TSTExtensionsOnly");
  EXPECT_TRUE(pComponent->IsAKindOf("TSTExtensionsOnly"));
  EXPECT_TRUE(pComponent->IsAKindOf("CATBaseUnknown"));
  EXPECT_FALSE(pComponent->IsAKindOf("TSTNode"));
  // The same extension through the component, a second component its own.
  TSTICounter_var spAgain(pComponent);
  ASSERT_FALSE(!spAgain);
  EXPECT_EQ(spAgain->Next(), 2);
  TSTIName_var spName(pComponent);
  EXPECT_TRUE(!spName);
  TSTICounter* pSecond = nullptr;
  ASSERT_EQ(CATInstantiateComponent("TSTExtensionsOnly", IID_TSTICounter, reinterpret_cast<void**>(&pSecond)), S_OK);
  EXPECT_EQ(pSecond->Next(), 1);
  EXPECT_FALSE(spAgain == TSTICounter_var(pSecond));
  pSecond->Release();
  spAgain = NULL_var;
  pFirst->Release();
  EXPECT_EQ(CATGetLiveComponents("TSTExtensionsOnly"), iLive);
  EXPECT_EQ(g_extensions, 0);
}

// An extension added to a second late type answers on the components of
// both; its metaclass names the late type it was declared with.
TEST(ComponentModel, AnExtensionAddedToASecondLateTypeAnswersOnBoth) {
  for (const char* pcLateType : {"TSTExtensionsOnly", "TSTAlsoExtended"}) {
    SCOPED_TRACE(pcLateType);
    TSTIExtra* pExtra = nullptr;
    ASSERT_EQ(CATInstantiateComponent(pcLateType, IID_TSTIExtra, reinterpret_cast<void**>(&pExtra)), S_OK);
    ASSERT_NE(pExtra, nullptr);
    EXPECT_EQ(pExtra->Value(), 7);
    EXPECT_STREQ(pExtra->GetLateType(), pcLateType);
    pExtra->Release();
  }
  ASSERT_NE(CATGetMetaClassByName("TSTEExtraOnTwo"), nullptr);
  EXPECT_STREQ(CATGetMetaClassByName("TSTEExtraOnTwo")->GetLateType(), "TSTExtensionsOnly");
  // The counter stays with the late type it extends.
  void* pCounter = nullptr;
  EXPECT_TRUE(FAILED(CATInstantiateComponent("TSTAlsoExtended", IID_TSTICounter, &pCounter)));
  EXPECT_EQ(pCounter, nullptr);
}

TEST(ComponentModel, DataExtensionIsOnePerComponentAndKeepsItsState) {
  TSTNode* a = new TSTNode;
  TSTNode* b = new TSTNode;
  TSTICounter_var ca1(a), ca2(a), cb(b);
  ASSERT_FALSE(!ca1);
  EXPECT_EQ("node", g_NameSeenWhenMade);
  EXPECT_FALSE(g_bOwnInterfaceWhenMade);
  EXPECT_EQ(2, g_extensions);
  EXPECT_EQ(static_cast<TSTICounter*>(ca1), static_cast<TSTICounter*>(ca2));
  EXPECT_NE(static_cast<TSTICounter*>(ca1), static_cast<TSTICounter*>(cb));
  EXPECT_EQ(ca1->Next(), 1);
  EXPECT_EQ(ca2->Next(), 2);
  EXPECT_EQ(cb->Next(), 1);
  // Handles of different interfaces compare by component.
  TSTIName_var na(a);
  EXPECT_TRUE(na == ca1);
  EXPECT_FALSE(na == cb);
  EXPECT_TRUE(ca1->GetImpl() == a);
  a->Release();
  b->Release();
  // The components live while a handle to any of their interfaces lives.
  EXPECT_EQ(g_nodes, 2);
  EXPECT_EQ(ca1->Next(), 3);
  na = NULL_var;
  ca1 = NULL_var;
  ca2 = NULL_var;
  EXPECT_EQ(g_nodes, 1);
  cb = NULL_var;
  EXPECT_EQ(g_nodes, 0);
  EXPECT_EQ(g_extensions, 0);
}

TEST(ComponentModel, HandlesAreNullForMissingInterfaces) {
  TSTPlain* plain = new TSTPlain;
  TSTIName_var name(plain);
  EXPECT_TRUE(!name);
  EXPECT_TRUE(name == NULL_var);
  CATBaseUnknown_var any(plain);
  EXPECT_FALSE(!any);
  name = any;
  EXPECT_TRUE(!name);
  // Assigning through the generic handle type still queries.
  TSTNode* node = new TSTNode;
  CATBaseUnknown_var& asGeneric = name;
  asGeneric = node;
  ASSERT_FALSE(!name);
  EXPECT_STREQ(name->Name(), "node");
  asGeneric = plain;
  EXPECT_TRUE(!name);
  TSTINever_var never(node);
  EXPECT_TRUE(!never);
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(node->QueryInterface(IID_TSTINever, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  plain->Release();
  node->Release();
}

TEST(ComponentModel, HandleCopyMoveAndCounts) {
  TSTNode* node = new TSTNode;
  {
    TSTIName_var a(node);
    node->Release();  // the handle keeps it alive
    TSTIName_var b = a;
    TSTIName_var c(std::move(b));
    EXPECT_TRUE(!b);
    EXPECT_FALSE(!c);
    CATBaseUnknown_var generic(std::move(c));
    EXPECT_FALSE(!generic);
    TSTICounter_var counter(std::move(generic));  // moving across types queries
    ASSERT_FALSE(!counter);
    EXPECT_EQ(g_nodes, 1);
  }
  EXPECT_EQ(g_nodes, 0);
}

// A handle made on an object's own interface without a query holds what a
// query holds: the same pointer and component, one reference, and it keeps
// the object alive as long as it lives.
TEST(ComponentModel, AHandleOnAnImplementedInterfaceHoldsWhatAQueryHolds) {
  TSTNode* node = new TSTNode;
  {
    const TSTIName_var queried(static_cast<TSTIName*>(node));
    const TSTIName_var own = TSTIName_var::OfImplementation(node);
    node->Release();
    EXPECT_TRUE(static_cast<TSTIName*>(own) == static_cast<TSTIName*>(queried));
    EXPECT_TRUE(own == queried);
    EXPECT_STREQ("node", own->Name());
    EXPECT_TRUE(!TSTIName_var::OfImplementation(nullptr));
  }
  EXPECT_EQ(g_nodes, 0);
  node = new TSTNode;
  {
    TSTIName_var own = TSTIName_var::OfImplementation(node);
    node->Release();
    TSTICounter_var counter(own);  // the extension is reached from it as from a queried handle
    EXPECT_FALSE(!counter);
    EXPECT_EQ(g_nodes, 1);
  }
  EXPECT_EQ(g_nodes, 0);
}

namespace {

// A component whose query for TSTIName throws, as one may when memory or a
// library load gives out.
class TSTThrowingQuery : public CATBaseUnknown {
 public:
  HRESULT QueryInterface(const IID& iid, void** oppv) override {
    if (iid == IID_TSTIName) throw std::bad_alloc();
    return CATBaseUnknown::QueryInterface(iid, oppv);
  }
};

}  // namespace

// Moving a handle of one interface into a handle of another queries, and the
// query's failure reaches the caller; moves within one interface never throw
// (containers of handles rely on it).
TEST(ComponentModel, HandleMovesAcrossInterfacesPassOnAFailedQuery) {
  static_assert(std::is_nothrow_move_constructible_v<CATBaseUnknown_var>);
  static_assert(std::is_nothrow_move_constructible_v<TSTIName_var>);
  static_assert(std::is_nothrow_move_assignable_v<TSTIName_var>);

  TSTThrowingQuery* object = new TSTThrowingQuery;
  CATBaseUnknown_var source(object);
  object->Release();
  TSTIName_var name;
  CATBaseUnknown_var& asGeneric = name;
  EXPECT_THROW(asGeneric = std::move(source), std::bad_alloc);
  EXPECT_TRUE(!name);
  ASSERT_FALSE(!source) << "a failed move leaves the source as it was";

  // Into a generic handle nothing is queried: the object is taken as it is.
  TSTNode* node = new TSTNode;
  TSTIName_var typed(node);
  node->Release();
  CATBaseUnknown_var generic(std::move(typed));
  EXPECT_TRUE(generic == static_cast<CATBaseUnknown*>(node));
  CATBaseUnknown_var other(std::move(source));
  EXPECT_TRUE(!source);
  EXPECT_TRUE(other == static_cast<CATBaseUnknown*>(object));
  generic = std::move(other);
  EXPECT_TRUE(generic == static_cast<CATBaseUnknown*>(object));
  EXPECT_TRUE(!other);
  typed = NULL_var;
  EXPECT_EQ(g_nodes, 0);
}

class LoadByName : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tstdico" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "test.dico") << "# late type, interface, library\n"
                                         "TSTLoadableNode CATICreateInstance CATSystemTestLoadable\n"
                                         "TSTNode TSTIExtra CATSystemTestLoadable  # extension\n";
    ::setenv("CATDictionaryPath", dir_.c_str(), 1);
    CATReloadDictionary();
  }
  void TearDown() override {
    ::unsetenv("CATDictionaryPath");
    CATReloadDictionary();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(LoadByName, LateTypeAndExtensionComeFromALibraryNobodyLinks) {
  TSTIName* name = nullptr;
  ASSERT_EQ(CATInstantiateComponent("TSTLoadableNode", IID_TSTIName, (void**)&name), S_OK);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->Name(), "loadable");
  name->Release();
  EXPECT_EQ(TSTLoadableLiveObjects(), 0);

  TSTNode* node = new TSTNode;
  TSTIExtra_var extra(node);
  ASSERT_FALSE(!extra);
  EXPECT_EQ(extra->Value(), 42);
  node->Release();
  extra = NULL_var;
  EXPECT_EQ(TSTLoadableLiveObjects(), 0);

  void* none = nullptr;
  EXPECT_TRUE(FAILED(CATInstantiateComponent("NoSuchLateType", IID_TSTIName, &none)));
  EXPECT_EQ(none, nullptr);
}

TEST(ComponentModel, InterfaceMetaclasses) {
  EXPECT_STREQ(TSTIName::ClassName(), "TSTIName");
  EXPECT_TRUE(TSTIName::ClassId() == IID_TSTIName);
  CATMetaClass* meta = CATGetMetaClassOfIID(IID_TSTICounter);
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetClassName(), "TSTICounter");
  EXPECT_EQ(meta->GetTypeOfClass(), CATClassKind_Interface);
  EXPECT_STREQ(meta->GetMetaObjectOfBaseClass()->GetClassName(), "CATBaseUnknown");
  EXPECT_STREQ(meta->GetFWname(), "External");
  char text[39];
  GUIDToString(IID_TSTIName, text);
  EXPECT_STREQ(text, "{11111111-2222-3333-4444-555555555501}");
  // Implementation and extension classes answer their own names.
  EXPECT_STREQ(TSTNode::ClassName(), "TSTNode");
  EXPECT_STREQ(TSTSubNode::ClassName(), "TSTSubNode");
  EXPECT_STREQ(TSTECounterOnNode::ClassName(), "TSTECounterOnNode");
  EXPECT_STREQ(TSTPlain::ClassName(), "TSTPlain");
}

TEST(ComponentModel, HandleComparisonsGoByComponent) {
  TSTNode* a = new TSTNode;
  TSTNode* b = new TSTNode;
  TSTIName_var nameA(a), nameB(b);
  TSTICounter_var counterA(a);
  CATBaseUnknown_var genericA(a);
  TSTIName* rawA = nameA;
  struct Case {
    const char* what;
    bool equal;
    bool expected;
  } cases[] = {
      {"same interface, same component", nameA == TSTIName_var(a), true},
      {"other interface, same component", nameA == counterA, true},
      {"generic and typed handle", genericA == counterA, true},
      {"different components", nameA == nameB, false},
      {"handle and its raw pointer", nameA == rawA, true},
      {"handle and a base pointer", counterA == static_cast<CATBaseUnknown*>(a), true},
      {"null handles", TSTINever_var() == NULL_var, true},
      {"null and non-null", nameA == NULL_var, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.equal, c.expected) << c.what;
  EXPECT_TRUE(nameA != nameB);
  EXPECT_FALSE(nameA != counterA);
  a->Release();
  b->Release();
}

// Removing the duplicates of a list of handles goes by component, as handle
// equality does: the handle of an extension's interface and the one of the
// principal's reach the same component.
TEST(ComponentModel, HandleListsDropDuplicatesByComponent) {
  TSTNode* a = new TSTNode;
  TSTNode* b = new TSTNode;
  {
    TSTIName_var nameA(a);
    TSTICounter_var counterA(a), counterB(b);
    ASSERT_NE(static_cast<void*>(counterA->GetImpl()), static_cast<void*>(static_cast<CATBaseUnknown*>(counterA)))
        << "the counter is an extension, another object than the principal";

    CATListValCATBaseUnknown_var handles;
    handles.Append(nameA);
    handles.Append(counterB);
    handles.Append(NULL_var);
    handles.Append(counterA);
    handles.Append(CATBaseUnknown_var(b));
    handles.Append(NULL_var);
    CATListValCATBaseUnknown_var removed;
    EXPECT_EQ(handles.RemoveDuplicates(&removed), 3);
    ASSERT_EQ(handles.Size(), 3);
    EXPECT_EQ(static_cast<CATBaseUnknown*>(handles[1]), static_cast<CATBaseUnknown*>(nameA));
    EXPECT_EQ(static_cast<CATBaseUnknown*>(handles[2]), static_cast<CATBaseUnknown*>(counterB));
    EXPECT_TRUE(!handles[3]);
    ASSERT_EQ(removed.Size(), 3);
    EXPECT_EQ(static_cast<CATBaseUnknown*>(removed[1]), static_cast<CATBaseUnknown*>(counterA));
    EXPECT_EQ(static_cast<CATBaseUnknown*>(removed[2]), static_cast<CATBaseUnknown*>(b));
    EXPECT_TRUE(!removed[3]);

    // Typed handles the same.
    CATListVal<TSTICounter_var> counters;
    counters.Append(counterA);
    counters.Append(counterB);
    counters.Append(TSTICounter_var(nameA));
    EXPECT_EQ(counters.RemoveDuplicates(), 1);
    EXPECT_EQ(counters.Size(), 2);
  }
  a->Release();
  b->Release();
  EXPECT_EQ(g_nodes, 0);
}

// A component keeps its misses as well, the dictionary's included; a class
// registered later (a library loaded) answers the very component that missed.
TEST(ComponentModel, AMissKeptWithAComponentEndsWithTheNextRegistration) {
  static const IID IID_TSTILater = {0x7d1c2e55, 0x41aa, 0x4e0b, {0x9a, 0x61, 0x3c, 0x0d, 0x5b, 0x72, 0x18, 0xe4}};
  TSTPlain* plain = new TSTPlain;
  for (int i = 0; i < 3; ++i) {
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(plain->QueryInterface(IID_TSTILater, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
  }
  CATRegisterClassInterface(TSTPlain::MetaObject(), IID_TSTILater, [](CATBaseUnknown* o) -> void* { return o; });
  void* p = nullptr;
  ASSERT_EQ(plain->QueryInterface(IID_TSTILater, &p), S_OK);
  EXPECT_EQ(p, static_cast<void*>(plain));
  EXPECT_EQ(plain->Release(), 1u);  // the query's reference
  // A dictionary read again forgets the misses too.
  TSTPlain* other = new TSTPlain;
  EXPECT_EQ(other->QueryInterface(IID_TSTINever, &p), E_NOINTERFACE);
  CATReloadDictionary();
  EXPECT_EQ(other->QueryInterface(IID_TSTINever, &p), E_NOINTERFACE);
  EXPECT_EQ(plain->QueryInterface(IID_TSTILater, &p), S_OK);
  plain->Release();
  plain->Release();
  other->Release();
}

// A query answered from what the component keeps gives what the first one
// found: the same pointer and one reference more for a hit, nothing and no
// reference for a miss, whichever part of the component is asked.
TEST(ComponentModel, QueriesAskedAgainAnswerAsTheFirstTime) {
  TSTNode* node = new TSTNode;
  void* counterItf = nullptr;
  ASSERT_EQ(node->QueryInterface(IID_TSTICounter, &counterItf), S_OK);
  CATBaseUnknown* extension = static_cast<TSTICounter*>(counterItf);
  struct Case {
    const char* what;
    CATBaseUnknown* asked;
    const IID* iid;
    void* expected;  // null: a miss
  };
  const Case cases[] = {
      {"IUnknown of the principal", node, &IID_IUnknown, static_cast<IUnknown*>(static_cast<CATBaseUnknown*>(node))},
      {"CATBaseUnknown of the principal", node, &IID_CATBaseUnknown, static_cast<CATBaseUnknown*>(node)},
      {"implementation interface", node, &IID_TSTIName, static_cast<TSTIName*>(node)},
      {"extension interface", node, &IID_TSTICounter, counterItf},
      {"implementation interface through the extension", extension, &IID_TSTIName, static_cast<TSTIName*>(node)},
      {"CATBaseUnknown through the extension", extension, &IID_CATBaseUnknown, static_cast<CATBaseUnknown*>(node)},
      {"miss", node, &IID_TSTINever, nullptr},
      {"miss through the extension", extension, &IID_TSTINever, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 3; ++round) {
      const ULONG before = node->AddRef() - 1;
      node->Release();
      void* p = reinterpret_cast<void*>(1);
      const HRESULT hr = c.asked->QueryInterface(*c.iid, &p);
      EXPECT_EQ(p, c.expected) << "round " << round;
      const ULONG after = node->AddRef() - 1;
      node->Release();
      if (c.expected) {
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(after, before + 1);
        node->Release();
      } else {
        EXPECT_EQ(hr, E_NOINTERFACE);
        EXPECT_EQ(after, before);
      }
    }
  }
  node->Release();  // the counter's reference
  EXPECT_EQ(node->Release(), 0u);
}

// Identifiers are equal only when every field is: one changed byte anywhere
// makes another identifier.
TEST(ComponentModel, IdentifiersCompareByEveryByte) {
  const IID base = {0x5e4f5c9e, 0x1d3a, 0x4c2b, {0x9f, 0x10, 0x4b, 0x2a, 0x7e, 0x11, 0x00, 0x01}};
  EXPECT_TRUE(base == IID_CATBaseUnknown);
  EXPECT_FALSE(base != IID_CATBaseUnknown);
  EXPECT_FALSE(IID_IUnknown == IID_CATBaseUnknown);
  for (size_t i = 0; i < sizeof(IID); ++i) {
    IID other = base;
    reinterpret_cast<unsigned char*>(&other)[i] ^= 0x01;
    EXPECT_FALSE(other == base) << "byte " << i;
    EXPECT_TRUE(other != base) << "byte " << i;
  }
}

// A component asked for more interfaces than it keeps in its table (misses
// included, which are kept too) answers every one as the first time, through
// handles of any kind, with the counts a plain query leaves.
TEST(ComponentModel, ManyKeptAnswersStayAnswersOfTheirOwnInterface) {
  TSTNode* node = new TSTNode;
  auto Refs = [node] {
    const ULONG n = node->AddRef() - 1;
    node->Release();
    return n;
  };
  // Forty identifiers nobody implements: many of them share a place.
  std::vector<IID> unknown;
  for (unsigned i = 0; i < 40; ++i)
    unknown.push_back(IID{0x3c000000u + i * 0x01000193u, static_cast<unsigned short>(i * 7), 0x4d4d,
                          {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, static_cast<unsigned char>(i), 0x01}});
  auto AskAll = [&](int iRound) {
    SCOPED_TRACE(iRound);
    for (size_t i = 0; i < unknown.size(); ++i) {
      void* p = reinterpret_cast<void*>(1);
      const ULONG before = Refs();
      EXPECT_EQ(node->QueryInterface(unknown[i], &p), E_NOINTERFACE) << i;
      EXPECT_EQ(p, nullptr) << i;
      EXPECT_EQ(Refs(), before) << i;
      if (i % 5 == 0) {
        // Between the misses, the interfaces the component answers.
        TSTIName_var name(node);
        ASSERT_FALSE(!name);
        EXPECT_EQ(static_cast<TSTIName*>(name), static_cast<TSTIName*>(node));
        TSTICounter_var counter(name);  // a handle from a handle of another interface
        ASSERT_FALSE(!counter);
        TSTICounter_var again(counter);  // of the same interface: a plain copy
        EXPECT_EQ(static_cast<TSTICounter*>(again), static_cast<TSTICounter*>(counter));
        EXPECT_EQ(Refs(), before + 3);
        TSTINever_var never(counter);
        EXPECT_TRUE(!never);
        TSTIName_var none(NULL_var);
        EXPECT_TRUE(!none);
        EXPECT_EQ(Refs(), before + 3);
      }
      EXPECT_EQ(Refs(), before);
    }
  };
  AskAll(0);
  AskAll(1);
  // The extension made on the first query is the one every later query gives.
  TSTICounter_var counter(node);
  EXPECT_EQ(counter->Next(), 1);
  EXPECT_EQ(TSTICounter_var(node)->Next(), 2);
  EXPECT_EQ(Refs(), 2u);
  counter = NULL_var;
  EXPECT_EQ(node->Release(), 0u);
}
