// The user messages of the second half of the factories, the messages that
// name products, PDM nodes and tree nodes, and the faults of the PDM server:
// every factory against the installation's catalogue in one table, then the
// rules of their own (severity, lists, instance names, roots, server faults,
// failures).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CATISpecObject.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNMessage.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNMsgaTestSupport.h"
#include "KDNMsgbTestSupport.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTestSupport.h"

// A product with its own instance name as its product data gives it (inside
// a component it differs from CATIA's plain name), the file name of its
// document, and a feature object with a type.
class KDNMsgcProduct : public KDNMsgbProduct, public CATISpecObject {
  // Declares the CAA class data that CATImplementClass below defines. The two belong together:
  // with this line alone the test program would not link.
  CATDeclareClass;

 public:
  // iFather: not owned, may be null (a reference then).
  static KDNMsgcProduct* New(const char* iPartNumber, const char* iInstanceName, KDNDumpFakeProduct* iFather) {
    // The new object goes out as a raw pointer and nothing here releases it. The callers in these
    // tests hand it straight to Hold, and a caller that drops the pointer leaks the product.
    KDNMsgcProduct* pProduct = new KDNMsgcProduct();
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usInstanceName = iInstanceName;
    // The path starts out equal to the plain name, so GetInstanceName reports the product as not
    // embedded. A test that wants a product inside a component overwrites m_usInstancePath
    // afterwards, as SetUp does for the bolt.
    pProduct->m_usInstancePath = iInstanceName;
    // Derived from the father so that the two cannot disagree: ROOT-1 is made with a null father
    // and becomes a reference, A-1 is made under it and becomes an instance.
    pProduct->m_bIsReference = iFather == nullptr;
    // Since the father is not owned, the caller must keep it alive as long as the child is used.
    // The fixture does so by holding the root and the assembly in members of their own.
    pProduct->m_pFather = iFather;
    return pProduct;
  }

  // The instance name as GetInstanceName gives it out, with component levels in front where there
  // are any: "Comp.1!C-1:Bolt.1" for the bolt, whose m_usInstanceName stays "Bolt.1".
  CATUnicodeString m_usInstancePath;
  // Empty unless a test sets it. In SetUp the root alone gets one, so a message about the bolt
  // that shows "Root.CATProduct" proves that the file name was taken from the top of the tree.
  CATUnicodeString m_usFileName;
  // What GetType answers. It shows up as a message parameter in PsnEmbeddedComponentNotSupported,
  // where the bolt's "Component" comes first.
  CATUnicodeString m_usType = "Product";

  // Answers from the fields, and fails on demand when the method's name was put into the fake's
  // failure set. The path is the one output a caller must ask for; the name and the embedded flag
  // may be null, and the father output is left unwritten.
  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName,
                          CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) override {
    // Checked before anything is written, so a failed call leaves the caller's variables as they
    // were.
    if (Fails("GetInstanceName") || !pusPathToPhysicalProduct) return E_FAIL;
    *pusPathToPhysicalProduct = m_usInstancePath;
    if (pusInstanceName) *pusInstanceName = m_usInstanceName;
    // Embedded means that the path says more than the plain name: "Comp.1!C-1:Bolt.1" against
    // "Bolt.1" gives true, "Asm.1" against "Asm.1" gives false.
    if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = m_usInstancePath != m_usInstanceName;
    return S_OK;
  }
  // Gives the node type and, if asked, the file name. The last two outputs have no parameter name
  // because they are not written, so a caller must not read them after S_OK.
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName, CATUnicodeString*,
                         CATUnicodeString*) override {
    if (Fails("GetPsnNodeType") || !pusPsnNodeType) return E_FAIL;
    *pusPsnNodeType = m_usPsnNodeType;
    if (pusFileName) *pusFileName = m_usFileName;
    return S_OK;
  }
  // CATISpecObject
  CATUnicodeString GetName() override { return m_usPartNumber; }
  CATUnicodeString GetDisplayName() override { return m_usPartNumber; }
  // Unlike the two names above, which both repeat the part number, the type has a field of its
  // own, so a test can tell in a message which of the values was used.
  CATUnicodeString GetType() override { return m_usType; }
  // The feature object reports no parent. The place in the product tree comes from m_pFather, so
  // code that walks up has to go through the product and not through this interface.
  CATISpecObject* GetFather() override { return nullptr; }
};

// CAA finds interfaces through the class tree named here, not through the C++ base list. The
// interfaces of the fake products come in by the parent, and the next line adds the one that is
// new.
CATImplementClass(KDNMsgcProduct, Implementation, KDNDumpFakeProduct, CATNull);
// Makes the object answer a query for CATISpecObject. C++ inheritance alone does not do that, and
// PsnEmbeddedComponentNotSupported would then make no message for the bolt, just as it makes none
// for the plain KDNMsgbProduct "P-2" further down.
CATImplementBOA(CATISpecObject, KDNMsgcProduct);

namespace {

using MsgcTexts = std::vector<std::string>;

// What a factory made, read before the message is released.
struct MsgcMade {
  // It can also be "?", for a message that is none of the three classes. No test expects that
  // value, so such a message shows up as a mismatch instead of passing for an error.
  std::string kind;  // "I", "W", "E", "null"
  std::string key;
  std::string catalogue;
  // In the order of the message's own numbering, but counted from 0: parameter 1 of the message is
  // parameters[0].
  MsgcTexts parameters;
  std::string text;  // the message as the user reads it
  // The mark a KDNMessage can carry beside its text. It stays empty for a message of another
  // class, so an empty value does not tell the two cases apart.
  std::string information;

  // Takes over the message: everything is copied into the fields and the message is released at
  // the end, so the caller must not touch the pointer afterwards. A null pointer is a valid input
  // and leaves all fields but kind empty, which lets a test check "no message" in the same way as
  // a kind.
  explicit MsgcMade(CATError* pMessage) {
    if (!pMessage) {
      kind = "null";
      return;
    }
    // IsAKindOf also accepts derived classes, so a message of a class below KDNError would read as
    // "E" too. The first match decides.
    kind = pMessage->IsAKindOf("KDNInformation") ? "I"
           : pMessage->IsAKindOf("KDNWarning")   ? "W"
           : pMessage->IsAKindOf("KDNError")     ? "E"
                                                 : "?";
    key = pMessage->GetMsgId();
    catalogue = pMessage->GetMsgCatalog();
    // CATIA counts message parameters from 1, so the loop includes the count itself. Starting at 0
    // would ask for a parameter that does not exist and miss the last one.
    for (int i = 1; i <= pMessage->GetNLSParameterCount(); i++)
      parameters.push_back(KDNMsgaText(pMessage->GetNLSParameter(i)));
    text = KDNMsgaText(pMessage->GetNLSMessage());
    // GetInformation belongs to KDNMessage and not to CATError, hence the cast. A message that is
    // no KDNMessage gives a null pointer here and is passed over.
    if (KDNMessage* pKdnMessage = dynamic_cast<KDNMessage*>(pMessage))
      information = KDNMsgaText(pKdnMessage->GetInformation());
    // Has to stay last: the strings above are read from the message, and this may be its last
    // reference.
    pMessage->Release();
  }
};

// Keeps order and duplicates, which the list tests rely on: {"a.CATPart", "a.CATPart"} stays a
// list of two. An empty vector gives an empty list.
CATListValCATUnicodeString MsgcList(const MsgcTexts& iTexts) {
  CATListValCATUnicodeString List;
  for (const auto& t : iTexts) List.Append(t.c_str());
  return List;
}

// Takes handles of different interfaces in one list, because each converts to CATBaseUnknown_var.
// That allows a test to mix PDM nodes, products and an object that is neither, as in {m_spA,
// spThing, m_spB}.
CATListValCATBaseUnknown_var MsgcNodes(std::initializer_list<CATBaseUnknown_var> iNodes) {
  CATListValCATBaseUnknown_var List;
  for (const auto& n : iNodes) List.Append(n);
  return List;
}

}  // namespace

// A small product tree: the root "ROOT-1" (document "Root.CATProduct"), the
// assembly instance "Asm.1" of "A-1" under it, and the bolt "Bolt.1" of "B-1"
// inside the component "Comp.1" of "C-1" of the assembly, so that its product
// data names it "Comp.1!C-1:Bolt.1" below "A-1". Two PDM nodes, two tree
// nodes showing them, a document, and no schema.
class MsgcFactoriesTest : public KDNMsgaTest {
 protected:
  // Builds the tree from the top down, since each product needs the pointer of its father when it
  // is made.
  void SetUp() override {
    KDNMsgaTest::SetUp();
    // Made without any XML, so the factories find no schema during a test.
    // RequiredAttributeNotSetWarning shows the effect: it answers with key 1008 here, and with
    // 1029 once a test puts a schema with a mark in place.
    m_pNoSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>();
    m_pRoot = KDNMsgcProduct::New("ROOT-1", "", nullptr);
    m_pRoot->m_usFileName = "Root.CATProduct";
    // The cast chooses the CATIProduct side of an object that also implements CATISpecObject. The
    // raw pointer in m_pRoot stays usable as long as the handle lives.
    m_spRoot = Hold<CATIProduct_var>(static_cast<CATIProduct*>(m_pRoot));
    m_pAsm = KDNMsgcProduct::New("A-1", "Asm.1", m_pRoot);
    m_spAsm = Hold<CATIProduct_var>(static_cast<CATIProduct*>(m_pAsm));
    m_pBolt = KDNMsgcProduct::New("B-1", "Bolt.1", m_pAsm);
    // Changes the path alone. The plain name remains "Bolt.1", and the difference between the two
    // is what makes the bolt an embedded instance.
    m_pBolt->m_usInstancePath = "Comp.1!C-1:Bolt.1";
    // Differs from the default "Product", so the expected {"Component", ...} in the table can only
    // come from this object's GetType.
    m_pBolt->m_usType = "Component";
    m_spBolt = Hold<CATIProduct_var>(static_cast<CATIProduct*>(m_pBolt));

    // The texts are the descriptions by which messages name these nodes, as in "Part A, \nPart
    // B\n".
    m_spA = KDNMsgbPdmObjNode::Make("Part A");
    m_spB = KDNMsgbPdmObjNode::Make("Part B");
    // The first text is what SameStructureForLoadInContextInformation shows for the node. It
    // differs from the description of the PDM node behind it, so a message that used "Part A" in
    // place of "Window A" would fail the table.
    m_spRepA = Hold<KDNIRepNode_var>(static_cast<KDNIRepNode*>(KDNDumpFakeRepNode::New("Window A", "ka", m_spA)));
    m_spRepB = Hold<KDNIRepNode_var>(static_cast<KDNIRepNode*>(KDNDumpFakeRepNode::New("Window B", "kb", m_spB)));
    // The storage path has folders in front on purpose: the messages are expected to show
    // "Bolt.CATPart" and nothing before it. The pointer is held without a handle, so TearDown has
    // to release it.
    m_pDocument = KDNDumpFakePartDoc::New("/data/exchange/Bolt.CATPart", "Bolt");
  }
  // Gives up the test's objects first and the base fixture last, the reverse of SetUp.
  void TearDown() override {
    m_pDocument->Release();
    // The chain is evaluated from the right, so the bolt is let go before the assembly and the
    // assembly before the root. No child handle outlives the father that its product points to
    // without owning it.
    m_spRoot = m_spAsm = m_spBolt = NULL_var;
    // Destroyed by hand, because as a plain member it would live on until after the base class's
    // TearDown has run.
    m_pNoSchema.reset();
    KDNMsgaTest::TearDown();
  }

  // A pointer and not a direct member, so that SetUp and TearDown decide when the state without a
  // schema begins and ends.
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pNoSchema;
  // These three are plain views of the objects behind m_spRoot, m_spAsm and m_spBolt, kept for
  // setting fields that the interface does not offer. They own nothing and must not be used once
  // the handles are cleared.
  KDNMsgcProduct* m_pRoot = nullptr;
  KDNMsgcProduct* m_pAsm = nullptr;
  KDNMsgcProduct* m_pBolt = nullptr;
  CATIProduct_var m_spRoot, m_spAsm, m_spBolt;
  KDNIPdmObjNode_var m_spA, m_spB;
  KDNIRepNode_var m_spRepA, m_spRepB;
  // Carries the reference that New gave out, which TearDown returns. A test may pass the document
  // on but must not release it.
  KDNDumpFakePartDoc* m_pDocument = nullptr;
};

// Each row of the table holds a call and what it should produce, and one loop at the end checks
// them all. A new factory therefore needs just a row here, plus an entry in the catalogue that
// uses exactly the parameters listed.
TEST_F(MsgcFactoriesTest, EveryFactoryMakesItsKeyKindAndParametersAndTheCatalogueShowsThem) {
  // Three products linked to PDM, two of them under the same part number.
  KDNMsgbProduct* pLinked1 = KDNMsgbProduct::NewReference("x", "L-1");
  // The first text of these products ("x", "y", "z") must not turn up in a message.
  // PdmClassNotValidInformation is expected to name them by the linked number, the second text.
  KDNMsgbProduct* pLinked2 = KDNMsgbProduct::NewReference("y", "L-2");
  KDNMsgbProduct* pLinked3 = KDNMsgbProduct::NewReference("z", "L-1");
  // The list argument takes CATBaseUnknown handles. Going through CATIProduct first names the
  // interface side from which the handle is made.
  const CATBaseUnknown_var spLinked1 = Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pLinked1));
  const CATBaseUnknown_var spLinked2 = Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pLinked2));
  const CATBaseUnknown_var spLinked3 = Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pLinked3));
  // Short names for the rows whose factory takes a severity. Such a row tries one value; the test
  // after this one goes through the rest.
  const KDNMessageType I = KDN_MESSAGE_TYPE_INFORMATION, W = KDN_MESSAGE_TYPE_WARNING, E = KDN_MESSAGE_TYPE_ERROR;
  // How a message names an instance: the part number, then in brackets the instance name from the
  // product data. Several rows expect this same text.
  const std::string Bolt = "B-1 ( Comp.1!C-1:Bolt.1 )";

  // make is a stored call, so building the table makes no message. The loop runs it under the
  // trace of its own row, and a failure points to the right factory.
  struct Row {
    const char* factory;
    std::function<CATError*()> make;
    const char* kind;
    const char* key;
    MsgcTexts parameters;
  };
  // Do not derive a key from a factory's name: StructureNotValid answers with
  // ValidationFailed_1264. Nor does the order of parameters always follow the arguments, as
  // RepAtCATProductDetected("A", "B") shows {"B", "A"}. RemoveSubPartPdmRelation drops the first
  // part of its path, so "A-1/Comp.1/Bolt.1" is shown as "Comp.1/Bolt.1".
  const Row Rows[] = {
      // ---- PDM session ----
      {"OnlyOneServerMethodAllowed",
       [&] { return KDNMessageUtil::OnlyOneServerMethodAllowed("m1", "m2", E); },
       "E",
       "KDNMessageUtil.OnlyOneServerMethodAllowed_1296",
       {"m1", "m2"}},
      {"OpenInArasFailed",
       [&] { return KDNMessageUtil::OpenInArasFailed("P-1"); },
       "E",
       "KDNMessageUtil.OpenInArasFailed_1260",
       {"P-1"}},
      {"SessionTimeoutAtSyncWarning",
       [&] { return KDNMessageUtil::SessionTimeoutAtSyncWarning(); },
       "W",
       "KDNMessageUtil.SessionTimeoutAtSync_1116",
       {}},
      {"VersionMismatchError",
       [&] { return KDNMessageUtil::VersionMismatchError("12", "11"); },
       "E",
       "KDNMessageUtil.VersionMismatch_1153",
       {"12", "11"}},
      {"WrongEnvironmentAttributes",
       [&] { return KDNMessageUtil::WrongEnvironmentAttributes(m_spA, "blue", "KDN_ENV", "red"); },
       "W",
       "KDNMessageUtil.WrongEnvironmentAttributes_1171",
       {"Part A", "blue", "KDN_ENV", "red"}},
      // ---- selection ----
      {"OneRelationAtATime",
       [&] { return KDNMessageUtil::OneRelationAtATime(); },
       "E",
       "KDNMessageUtil.OneRelationAtATime_1028",
       {}},
      {"OnlyOneObjectInformation",
       [&] { return KDNMessageUtil::OnlyOneObjectInformation(); },
       "I",
       "KDNMessageUtil.OnlyOneObjectInformation_1142",
       {}},
      {"OnlyRelationsCanBeDeletedError",
       [&] { return KDNMessageUtil::OnlyRelationsCanBeDeletedError(); },
       "E",
       "KDNMessageUtil.OnlyRelationsCanBeDeleted_1009",
       {}},
      {"RelationsCanNotBeCopiedError",
       [&] { return KDNMessageUtil::RelationsCanNotBeCopiedError(); },
       "E",
       "KDNMessageUtil.RelationsCanNotBeCopied_1010",
       {}},
      {"SelectPartFromListInformation",
       [&] { return KDNMessageUtil::SelectPartFromListInformation(); },
       "I",
       "KDNMessageUtil.SelectPartFromListInformation_1141",
       {}},
      {"SelectRootNodes",
       [&] { return KDNMessageUtil::SelectRootNodes(I); },
       "I",
       "KDNMessageUtil.SelectRootNodes_1255",
       {}},
      {"UnableToEditObjectWarning",
       [&] { return KDNMessageUtil::UnableToEditObjectWarning("P-2"); },
       "W",
       "KDNMessageUtil.UnableToEditObject_1078",
       {"P-2"}},
      {"UnlockNotAllowedError",
       [&] { return KDNMessageUtil::UnlockNotAllowedError(); },
       "E",
       "KDNMessageUtil.UnlockNotAllowed_1132",
       {}},
      // ---- dialogs ----
      {"RequiredAttributeNotSetWarning",
       [&] { return KDNMessageUtil::RequiredAttributeNotSetWarning("Title"); },
       "W",
       "KDNMessageUtil.RequiredAttributeNotSet_1008",
       {"Title"}},
      {"SelectedDateInvalid",
       [&] { return KDNMessageUtil::SelectedDateInvalid(); },
       "W",
       "KDNMessageUtil.SelectedDateInvalid_1250",
       {}},
      {"ValueNotValidUseInteger",
       [&] { return KDNMessageUtil::ValueNotValidUseInteger("1.5", I); },
       "I",
       "KDNMessageUtil.ValueNotValidUseInteger_1240",
       {"1.5"}},
      {"ValuesInAscendingOrder",
       [&] { return KDNMessageUtil::ValuesInAscendingOrder(I); },
       "I",
       "KDNMessageUtil.ValuesInAscendingOrder_1242",
       {}},
      {"WrongDataSourceTypeForSingleLineEditor",
       [&] { return KDNMessageUtil::WrongDataSourceTypeForSingleLineEditor("Colours"); },
       "E",
       "KDNMessageUtil.WrongDataSourceTypeForSingleLineEditor_1042",
       {"Colours"}},
      {"WrongDateFormat",
       [&] { return KDNMessageUtil::WrongDateFormat("dd.mm.yyyy"); },
       "E",
       "KDNMessageUtil.WrongDateFormat_1045",
       {"dd.mm.yyyy"}},
      {"YearNotValid", [&] { return KDNMessageUtil::YearNotValid(); }, "I", "KDNMessageUtil.YearNotValid_1046", {}},
      // ---- PDM objects, parts and relations ----
      {"ObjectAlreadyExistsInPdm",
       [&] { return KDNMessageUtil::ObjectAlreadyExistsInPdm("P-3"); },
       "E",
       "KDNMessageUtil.ObjectAlreadyExistsInPdm_1136",
       {"P-3"}},
      {"ObjectIsCheckedOutByUser",
       [&] { return KDNMessageUtil::ObjectIsCheckedOutByUser("P-3"); },
       "I",
       "KDNMessageUtil.ObjectIsCheckedOutByUser_1118",
       {"P-3"}},
      {"PartStructureNotCorrectError",
       [&] { return KDNMessageUtil::PartStructureNotCorrectError(); },
       "E",
       "KDNMessageUtil.PartStructureNotCorrect_1038",
       {}},
      {"RelCreateObjectsNotValidError",
       [&] { return KDNMessageUtil::RelCreateObjectsNotValidError(); },
       "E",
       "KDNMessageUtil.RelCreateObjectsNotValid_1011",
       {}},
      {"RepNodeDeleted",
       [&] { return KDNMessageUtil::RepNodeDeleted("n", "w"); },
       "I",
       "KDNMessageUtil.RepNodeDeleted_1098",
       {"n", "w"}},
      {"SubPartRelationNotPossible",
       [&] { return KDNMessageUtil::SubPartRelationNotPossible("p", "s"); },
       "E",
       "KDNMessageUtil.SubPartRelationNotPossible_1102",
       {"p", "s"}},
      {"WrongCadOwnerError",
       [&] { return KDNMessageUtil::WrongCadOwnerError("f", "o"); },
       "E",
       "KDNMessageUtil.WrongCadOwner_1157",
       {"f", "o"}},
      // ---- loading from PDM ----
      {"KDNDocOutDated",
       [&] { return KDNMessageUtil::KDNDocOutDated(); },
       "I",
       "KDNMessageUtil.KDNDocOutDated_1257",
       {}},
      {"ObjectsDoNotHaveNewestGeneration",
       [&] {
         // Shows the list format that other rows share: a comma, a blank and a line break between
         // entries, and a bare line break after the last. {"a", "b"} becomes the single parameter
         // "a, \nb\n".
         return KDNMessageUtil::ObjectsDoNotHaveNewestGeneration(MsgcList({"a", "b"}), I);
       },
       "I",
       "KDNMessageUtil.ObjectsDoNotHaveNewestGeneration_1259",
       {"a, \nb\n"}},
      {"PsnNodeRefDocNotFoundError",
       [&] { return KDNMessageUtil::PsnNodeRefDocNotFoundError("d"); },
       "E",
       "KDNMessageUtil.PsnNodeRefDocNotFound_1032",
       {"d"}},
      {"RemovedLinkedFileInDifferentVersion",
       [&] { return KDNMessageUtil::RemovedLinkedFileInDifferentVersion("f", "3", W); },
       "W",
       "KDNMessageUtil.RemovedLinkedFileInDifferentVersion_1291",
       {"f", "3"}},
      {"SameStructureForLoadInContextInformation",
       [&] { return KDNMessageUtil::SameStructureForLoadInContextInformation(m_spRepA, m_spRepB); },
       "I",
       "KDNMessageUtil.SameStructureForLoadInContext_1212",
       {"Window A", "Window B"}},
      {"StandardPartsAreNotDownloadedWarning",
       [&] { return KDNMessageUtil::StandardPartsAreNotDownloadedWarning(); },
       "W",
       "KDNMessageUtil.StandardPartsAreNotDownloaded_1139",
       {}},
      {"WasNotLoadedFromPdm",
       [&] { return KDNMessageUtil::WasNotLoadedFromPdm("d", I); },
       "I",
       "KDNMessageUtil.WasNotLoadedFromPdm_1231",
       {"d"}},
      // ---- updating PDM ----
      {"NonBomNodeAlreadyInPdm",
       [&] { return KDNMessageUtil::NonBomNodeAlreadyInPdm("n"); },
       "W",
       "KDNMessageUtil.NonBomNodeAlreadyInPdm_1196",
       {"n"}},
      {"NonBomNotAllowedWithBomChildren",
       [&] {
         // The two arguments are named by different rules: the product by part number and instance
         // name, the nodes by their descriptions.
         return KDNMessageUtil::NonBomNotAllowedWithBomChildren(m_spBolt, MsgcNodes({m_spA, m_spB}));
       },
       "I",
       "KDNMessageUtil.NonBomNotAllowedWithBomChildren_1232",
       {Bolt, "Part A, \nPart B\n"}},
      {"NonBomRootWithoutBomParentError",
       [&] { return KDNMessageUtil::NonBomRootWithoutBomParentError("r"); },
       "E",
       "KDNMessageUtil.NonBomRootWithoutBomParentError_1194",
       {"r"}},
      {"NonBomUnmarkError",
       [&] { return KDNMessageUtil::NonBomUnmarkError("u"); },
       "E",
       "KDNMessageUtil.NonBomUnmarkError_1193",
       {"u"}},
      {"NothingToUpdateInformation",
       [&] { return KDNMessageUtil::NothingToUpdateInformation(); },
       "I",
       "KDNMessageUtil.NothingToUpdate_1022",
       {}},
      {"PdmClassNotValidInformation",
       [&] {
         // Three nodes go in and two names come out, because a part number that is already listed
         // is not repeated: L-1, L-2, L-1 becomes "L-1, \nL-2\n", in the order of first
         // appearance.
         return KDNMessageUtil::PdmClassNotValidInformation("Document", MsgcNodes({spLinked1, spLinked2, spLinked3}));
       },
       "I",
       "KDNMessageUtil.PdmClassNotValidForNodes_1203",
       {"Document", "L-1, \nL-2\n"}},
      {"PdmUpdateSettingsNotValid",
       [&] { return KDNMessageUtil::PdmUpdateSettingsNotValid(I); },
       "I",
       "KDNMessageUtil.PdmUpdateSettingsNotValid_1297",
       {}},
      {"RelatePdmFileObjectToPart",
       [&] { return KDNMessageUtil::RelatePdmFileObjectToPart("f"); },
       "I",
       "KDNMessageUtil.RelatePdmFileObjectToPart_1087",
       {"f"}},
      {"RemovePdmFileObjectFromPart",
       [&] { return KDNMessageUtil::RemovePdmFileObjectFromPart("f"); },
       "I",
       "KDNMessageUtil.RemovePdmFileObjectFromPart_1088",
       {"f"}},
      {"RemoveSubPartPdmRelation",
       [&] { return KDNMessageUtil::RemoveSubPartPdmRelation("A-1/Comp.1/Bolt.1"); },
       "I",
       "KDNMessageUtil.RemoveSubPartPdmRelation_1090",
       {"Comp.1/Bolt.1"}},
      {"RootNodeAsNonBomInfo",
       [&] { return KDNMessageUtil::RootNodeAsNonBomInfo("r"); },
       "I",
       "KDNMessageUtil.RootNodeAsNonBomInfo_1195",
       {"r"}},
      {"StructureIsModified",
       [&] { return KDNMessageUtil::StructureIsModified(); },
       "I",
       "KDNMessageUtil.StructureIsModified_1060",
       {}},
      {"StructureNotValid",
       [&] { return KDNMessageUtil::StructureNotValid(); },
       "W",
       "KDNMessageUtil.ValidationFailed_1264",
       {}},
      {"TempNodeInStructureNoUpdateError",
       [&] { return KDNMessageUtil::TempNodeInStructureNoUpdateError(m_spBolt); },
       "E",
       "KDNMessageUtil.TempNodeInStructureNoUpdateError_1049",
       {Bolt}},
      {"UpdateAttrsNotPossibleObjIsUsed",
       [&] { return KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(MsgcList({"Title"}), m_spA, MsgcNodes({m_spB})); },
       "I",
       "KDNMessageUtil.UpdateAttrNotPossibleObjIsUsed_1164",
       {"Title\n", "Part A", "Part B\n"}},
      {"UpdateNotPossibleBomRelevantChanges",
       [&] { return KDNMessageUtil::UpdateNotPossibleBomRelevantChanges(); },
       "E",
       "KDNMessageUtil.UpdateNotPossibleBomRelevantChanges_1091",
       {}},
      {"UpdatePdmCancelledInformation",
       [&] { return KDNMessageUtil::UpdatePdmCancelledInformation(); },
       "I",
       "KDNMessageUtil.UpdatePdmCancelled_1035",
       {}},
      {"UpdatePdmCouldNotBeCompletedError",
       [&] { return KDNMessageUtil::UpdatePdmCouldNotBeCompletedError(); },
       "E",
       "KDNMessageUtil.UpdatePdmCouldNotBeCompleted_1082",
       {}},
      {"UpdateStillRunningInformation",
       [&] { return KDNMessageUtil::UpdateStillRunningInformation(); },
       "I",
       "KDNMessageUtil.UpdateStillRunning_1200",
       {}},
      // ---- synchronising with PDM ----
      {"PsnStructureNotValidForSynchronize",
       [&] { return KDNMessageUtil::PsnStructureNotValidForSynchronize(); },
       "E",
       "KDNMessageUtil.PsnStructureNotValidForSynchronize_1092",
       {}},
      {"RefreshPsnNode (text)",
       [&] { return KDNMessageUtil::RefreshPsnNode(m_spBolt, CATUnicodeString("moved")); },
       "I",
       "KDNMessageUtil.RefreshPsnNode1_1072",
       {"A-1/Comp.1!C-1:Bolt.1", "moved", "Root.CATProduct"}},
      {"RefreshPsnNode (list)",
       [&] {
         // With two changes the list overload switches to the second key. The product is given as
         // father's part number, slash and instance name, and the last parameter is the root's
         // file, found two levels above the bolt. The row before wraps its text in
         // CATUnicodeString to pick the text overload.
         return KDNMessageUtil::RefreshPsnNode(m_spBolt, MsgcList({"a", "b"}));
       },
       "I",
       "KDNMessageUtil.RefreshPsnNode2_1073",
       {"A-1/Comp.1!C-1:Bolt.1", "a, \nb\n", "Root.CATProduct"}},
      {"RefreshPsnNode (list of one)",
       [&] { return KDNMessageUtil::RefreshPsnNode(m_spBolt, MsgcList({"a"})); },
       "I",
       "KDNMessageUtil.RefreshPsnNode1_1072",
       {"A-1/Comp.1!C-1:Bolt.1", "a", "Root.CATProduct"}},
      {"RefreshPsnNode (empty list)",
       [&] { return KDNMessageUtil::RefreshPsnNode(m_spBolt, CATListValCATUnicodeString()); },
       "I",
       "KDNMessageUtil.RefreshPsnNode1_1072",
       {"A-1/Comp.1!C-1:Bolt.1", "-", "Root.CATProduct"}},
      {"ReplacePsnNode",
       [&] { return KDNMessageUtil::ReplacePsnNode(m_spBolt, "not shown"); },
       "I",
       "KDNMessageUtil.ReplacePsnNode_1076",
       {"Comp.1!C-1:Bolt.1", "A-1"}},
      {"SetSyncInfoWrongNodeSelection",
       [&] { return KDNMessageUtil::SetSyncInfoWrongNodeSelection(I); },
       "I",
       "KDNMessageUtil.SetSyncInfoWrongNodeSelection_1221",
       {}},
      {"SetSyncInfoNeedsTwoRowsError",
       [&] { return KDNMessageUtil::SetSyncInfoNeedsTwoRowsError(1); },
       "E",
       "KDNMessageUtil.SetSyncInfoNeedsTwoRows_1751",
       {"1"}},
      {"SetSyncInfoNeitherBomNorNonBomError",
       [&] { return KDNMessageUtil::SetSyncInfoNeitherBomNorNonBomError(); },
       "E",
       "KDNMessageUtil.SetSyncInfoNeitherBomNorNonBom_1752",
       {}},
      {"SetSyncInfoNotForThisObjectError",
       [&] { return KDNMessageUtil::SetSyncInfoNotForThisObjectError(); },
       "E",
       "KDNMessageUtil.SetSyncInfoNotForThisObject_1753",
       {}},
      {"SetSyncInfoAlreadySetError",
       [&] { return KDNMessageUtil::SetSyncInfoAlreadySetError(); },
       "E",
       "KDNMessageUtil.SetSyncInfoAlreadySet_1754",
       {}},
      {"BomPositionNotComparableWarning",
       [&] { return KDNMessageUtil::BomPositionNotComparableWarning("Tube.2", "CadMatrix"); },
       "W",
       "KDNMessageUtil.BomPositionNotComparable_1841",
       {"Tube.2", "CadMatrix"}},
      {"ProductDocumentClosedInformation",
       [&] { return KDNMessageUtil::ProductDocumentClosedInformation("Saddle.1"); },
       "I",
       "KDNMessageUtil.ProductDocumentClosed_1857",
       {"Saddle.1"}},
      {"DrawingDuplicateCycleAbandonedError",
       [&] { return KDNMessageUtil::DrawingDuplicateCycleAbandonedError(); },
       "E",
       "KDNMessageUtil.DrawingDuplicateCycleAbandoned_1844",
       {}},
      {"SynchronizedStructureCancelledInformation",
       [&] { return KDNMessageUtil::SynchronizedStructureCancelledInformation(); },
       "I",
       "KDNMessageUtil.SynchronizedStructureCancelled_1158",
       {}},
      // ---- the CATIA side ----
      {"NotAllMultishapeInstancesDeleted",
       [&] { return KDNMessageUtil::NotAllMultishapeInstancesDeleted("m", "i"); },
       "E",
       "KDNMessageUtil.NotAllMultishapeInstancesDeleted_1283",
       {"m", "i"}},
      {"PartNumberAlreadyExistsWarning",
       [&] { return KDNMessageUtil::PartNumberAlreadyExistsWarning(*m_pDocument, "P-9"); },
       "W",
       "KDNMessageUtil.PartNumberAlreadyExistsInStructure_1083",
       {"Bolt.CATPart", "P-9"}},
      {"PartNumberAttributeContainsOldValueInformation",
       [&] { return KDNMessageUtil::PartNumberAttributeContainsOldValueInformation("Number", "P-0"); },
       "I",
       "KDNMessageUtil.PartNumberAttributeContainsOldValue_1208",
       {"Number", "P-0"}},
      {"PartNumberContainsInvalidCharactersInformation",
       [&] { return KDNMessageUtil::PartNumberContainsInvalidCharactersInformation("P|1"); },
       "I",
       "KDNMessageUtil.PartNumberContainsInvalidCharactersInfo_1099",
       {"P|1"}},
      {"PartNumberEqualToParentPartNumberWarning",
       [&] { return KDNMessageUtil::PartNumberEqualToParentPartNumberWarning("P-1", "P-1"); },
       "W",
       "KDNMessageUtil.PartNumberEqualToParentPartNumber_1104",
       {"P-1", "P-1"}},
      {"PartNumberNotSupported",
       [&] { return KDNMessageUtil::PartNumberNotSupported("P*"); },
       "E",
       "KDNMessageUtil.PartNumberNotSupported_1192",
       {"P*"}},
      {"ProblemWithPsnNode",
       [&] { return KDNMessageUtil::ProblemWithPsnNode("B-1", E); },
       "E",
       "KDNMessageUtil.ProblemWithPsnNode_1300",
       {"B-1"}},
      {"PsnEmbeddedComponentNotSupported",
       [&] { return KDNMessageUtil::PsnEmbeddedComponentNotSupported(m_spBolt); },
       "E",
       "KDNMessageUtil.PsnEmbeddedComponentNotSupported_1050",
       {"Component", Bolt}},
      {"PsnNodeHasNoShapeRep",
       [&] { return KDNMessageUtil::PsnNodeHasNoShapeRep(m_spBolt); },
       "W",
       "KDNMessageUtil.PsnNodeHasNoShapeRep_1051",
       {Bolt}},
      {"RepAtCATProductDetected",
       [&] { return KDNMessageUtil::RepAtCATProductDetected("A", "B"); },
       "E",
       "KDNMessageUtil.RepAtCATProductDetected_1263",
       {"B", "A"}},
      {"SelectedCATPartAlreadyMultishape",
       [&] { return KDNMessageUtil::SelectedCATPartAlreadyMultishape(I); },
       "I",
       "KDNMessageUtil.SelectedCATPartAlreadyMultishape_1284",
       {}},
      {"TwoPartsHaveSameInstanceNames",
       [&] { return KDNMessageUtil::TwoPartsHaveSameInstanceNames(m_spAsm, m_spBolt, W); },
       "W",
       "KDNMessageUtil.TwoPartsHaveSameInstanceNames_1237",
       {"ROOT-1/Asm.1", "A-1/Bolt.1"}},
      {"WrongRepType",
       [&] { return KDNMessageUtil::WrongRepType("cgr", "CATPart"); },
       "E",
       "KDNMessageUtil.WrongRepType_1276",
       {"cgr", "CATPart"}},
      // ---- files ----
      {"OnlyFilesOfThisTypeAllowed",
       [&] { return KDNMessageUtil::OnlyFilesOfThisTypeAllowed("CATPart", I); },
       "I",
       "KDNMessageUtil.OnlyFilesOfThisTypeAllowed_1265",
       {"CATPart"}},
      {"PdmObjectDoesNotContainFileMessage",
       [&] { return KDNMessageUtil::PdmObjectDoesNotContainFileMessage("o", "f", "c", I); },
       "I",
       "KDNMessageUtil.PdmObjectDoesNotContainFile_1128",
       {"o", "f", "c"}},
      {"PlmObjectUsedInRvqArchive",
       [&] { return KDNMessageUtil::PlmObjectUsedInRvqArchive("o", "a", "s"); },
       "E",
       "KDNMessageUtil.PlmObjectUsedInRvqArchive_1191",
       {"o", "a", "s"}},
      {"ProcessCreationFailed",
       [&] { return KDNMessageUtil::ProcessCreationFailed(); },
       "I",
       "KDNMessageUtil.ProcessCreationFailed_1105",
       {}},
      {"RepeatedlyOccurringFilenames",
       [&] {
         // Here duplicates are kept, unlike in PdmClassNotValidInformation: the same file name
         // twice gives two entries, since the repetition is what the message is about.
         return KDNMessageUtil::RepeatedlyOccurringFilenames(MsgcList({"a.CATPart", "a.CATPart"}));
       },
       "E",
       "KDNMessageUtil.RepeatedlyOccurringFilenames_1308",
       {"a.CATPart, \na.CATPart\n"}},
      {"RestoreBackupFileError",
       [&] { return KDNMessageUtil::RestoreBackupFileError(MsgcList({"f"})); },
       "E",
       "KDNMessageUtil.FileListRestoreBackupFailed_1020",
       {"f\n"}},
      {"TemplateFileNotFoundError",
       [&] { return KDNMessageUtil::TemplateFileNotFoundError("t.CATPart"); },
       "E",
       "KDNMessageUtil.TemplateFileNotFound_1133",
       {"t.CATPart"}},
      // ---- schema ----
      {"SchemaInitError",
       [&] { return KDNMessageUtil::SchemaInitError("no file"); },
       "E",
       "KDNMessageUtil.SchemaInitError_1129",
       {"no file"}},
      {"XmlElementMissingError",
       [&] { return KDNMessageUtil::XmlElementMissingError("function"); },
       "E",
       "KDNMessageUtil.XmlElementMissing_1006",
       {"function"}},
      // ---- external programs, list and table texts ----
      {"ProgramNotStartedError", [&] { return KDNMessageUtil::ProgramNotStartedError("zip", "No such file"); }, "E",
       "KDNMessageUtil.ProgramNotStarted_1401", {"zip", "No such file"}},
      {"ProgramTimedOutError", [&] { return KDNMessageUtil::ProgramTimedOutError("zip", 30); }, "E",
       "KDNMessageUtil.ProgramTimedOut_1402", {"zip", "30"}},
      {"ProgramExitCodeUnknownError", [&] { return KDNMessageUtil::ProgramExitCodeUnknownError("zip"); }, "E",
       "KDNMessageUtil.ProgramExitCodeUnknown_1403", {"zip"}},
      // a request names its action in the catalogue's words, an unknown one as it is
      {"AsyncRequestTimedOutError", [&] { return KDNMessageUtil::AsyncRequestTimedOutError("Query", 30); }, "E",
       "KDNMessageUtil.AsyncRequestTimedOut_1476", {"query", "30"}},
      {"AsyncRequestWithoutAnswerError", [&] { return KDNMessageUtil::AsyncRequestWithoutAnswerError("upload", 3); },
       "E", "KDNMessageUtil.AsyncRequestWithoutAnswer_1474", {"upload of the files", "3"}},
      {"AsyncRequestCancelledMessage", [&] { return KDNMessageUtil::AsyncRequestCancelledMessage("Tidy"); }, "I",
       "KDNMessageUtil.AsyncRequestCancelled_1475", {"request \"Tidy\""}},
      {"ValueContainsSeparatorError", [&] { return KDNMessageUtil::ValueContainsSeparatorError("a;b", ";"); }, "E",
       "KDNMessageUtil.ValueContainsSeparator_1312", {"a;b", ";"}},
      // ---- faults of the PDM server ----
      {"XmlResponseError",
       [&] { return KDNMessageUtil::XmlResponseError("", "Item not found", "", 0, ""); },
       "E",
       "KDNMessageUtil.XmlResponse_1004",
       {"Item not found"}},
      {"TimeoutInformation",
       [&] { return KDNMessageUtil::TimeoutInformation(); },
       "I",
       "KDNMessageUtil.Timeout_1005",
       {}},
  };
  // Runs through three stages for each row: the message itself, its entry in the catalogue, and
  // the text that results from the two.
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.factory);
    // Makes the message, reads it and releases it in one step, so nothing is left to clean up when
    // an assertion below ends the test.
    const MsgcMade Made(r.make());
    // Fatal, because after a missing message the other fields are empty and would add a string of
    // useless failures. It leaves the whole test, so the rows after the failing one are not
    // checked in that run.
    ASSERT_EQ(r.kind, Made.kind);
    EXPECT_EQ(r.key, Made.key);
    // Checked apart from the key, since a key is looked up within one catalogue and the same key
    // in another would not be found there.
    EXPECT_EQ("KDNUserMessages", Made.catalogue);
    EXPECT_EQ(r.parameters, Made.parameters);
    // The catalogue has the key, uses every parameter and no other, and the
    // user reads them in its text.
    ASSERT_EQ(1, CATMsgCatalog::HasMessage("KDNUserMessages", r.key));
    // Compares the placeholders of the catalogue text with the numbers for the count of
    // parameters. A text that leaves out a parameter fails here, and so does one that asks for a
    // parameter the factory does not supply.
    EXPECT_EQ(KDNMsgaNumbers(r.parameters.size()), KDNMsgaPlaceholders("KDNUserMessages", r.key));
    // The expected text is put together from the catalogue, apart from the message, and must equal
    // what the message shows. It therefore follows the catalogue's wording and need not be written
    // into the table.
    EXPECT_EQ(KDNMsgaCatalogText("KDNUserMessages", r.key, r.parameters), Made.text);
    // Looks for the values themselves in the final text. The comparison above would still pass if
    // both sides lost a value in the same way; this one would not.
    for (const auto& p : r.parameters) EXPECT_NE(std::string::npos, Made.text.find(p)) << p;
  }
}

// Fourteen factories run with five severities each, 70 messages in all. The key must stay the same
// throughout: the severity chooses the class of the message, never its text.
TEST_F(MsgcFactoriesTest, FactoriesBySeverityMakeTheClassOfTheSeverityUnderOneKey) {
  // Takes the severity as an argument, unlike the rows of the table test, so one entry can be run
  // with each value.
  struct Typed {
    const char* key;
    std::function<CATError*(KDNMessageType)> make;
  };
  // The arguments are fillers, but two of them show a rule: an empty list, and two null products
  // for TwoPartsHaveSameInstanceNames, still make a message. Other factories refuse a null
  // product, as the test for missing nodes shows.
  const Typed Factories[] = {
      {"KDNMessageUtil.ObjectsDoNotHaveNewestGeneration_1259",
       [](KDNMessageType t) { return KDNMessageUtil::ObjectsDoNotHaveNewestGeneration(MsgcList({}), t); }},
      {"KDNMessageUtil.OnlyFilesOfThisTypeAllowed_1265",
       [](KDNMessageType t) { return KDNMessageUtil::OnlyFilesOfThisTypeAllowed("x", t); }},
      {"KDNMessageUtil.OnlyOneServerMethodAllowed_1296",
       [](KDNMessageType t) { return KDNMessageUtil::OnlyOneServerMethodAllowed("x", "y", t); }},
      {"KDNMessageUtil.PdmObjectDoesNotContainFile_1128",
       [](KDNMessageType t) { return KDNMessageUtil::PdmObjectDoesNotContainFileMessage("x", "y", "z", t); }},
      {"KDNMessageUtil.PdmUpdateSettingsNotValid_1297",
       [](KDNMessageType t) { return KDNMessageUtil::PdmUpdateSettingsNotValid(t); }},
      {"KDNMessageUtil.ProblemWithPsnNode_1300",
       [](KDNMessageType t) { return KDNMessageUtil::ProblemWithPsnNode("x", t); }},
      {"KDNMessageUtil.RemovedLinkedFileInDifferentVersion_1291",
       [](KDNMessageType t) { return KDNMessageUtil::RemovedLinkedFileInDifferentVersion("x", "y", t); }},
      {"KDNMessageUtil.SelectRootNodes_1255", [](KDNMessageType t) { return KDNMessageUtil::SelectRootNodes(t); }},
      {"KDNMessageUtil.SelectedCATPartAlreadyMultishape_1284",
       [](KDNMessageType t) { return KDNMessageUtil::SelectedCATPartAlreadyMultishape(t); }},
      {"KDNMessageUtil.SetSyncInfoWrongNodeSelection_1221",
       [](KDNMessageType t) { return KDNMessageUtil::SetSyncInfoWrongNodeSelection(t); }},
      {"KDNMessageUtil.TwoPartsHaveSameInstanceNames_1237",
       [](KDNMessageType t) { return KDNMessageUtil::TwoPartsHaveSameInstanceNames(NULL_var, NULL_var, t); }},
      {"KDNMessageUtil.ValueNotValidUseInteger_1240",
       [](KDNMessageType t) { return KDNMessageUtil::ValueNotValidUseInteger("x", t); }},
      {"KDNMessageUtil.ValuesInAscendingOrder_1242",
       [](KDNMessageType t) { return KDNMessageUtil::ValuesInAscendingOrder(t); }},
      {"KDNMessageUtil.WasNotLoadedFromPdm_1231",
       [](KDNMessageType t) { return KDNMessageUtil::WasNotLoadedFromPdm("x", t); }},
  };
  // 1, 2 and 3 give information, warning and error. Values outside that range, tried with 0 and 7,
  // count as an error, so a message with an unknown severity is neither lost nor shown as
  // harmless.
  const std::pair<int, const char*> Severities[] = {{1, "I"}, {2, "W"}, {3, "E"}, {0, "E"}, {7, "E"}};
  for (const Typed& f : Factories) {
    for (const auto& [Severity, Kind] : Severities) {
      SCOPED_TRACE(std::string(f.key) + " " + std::to_string(Severity));
      // The numbers are cast because 0 and 7 are tried as values without a class of their own,
      // which plain enumerators could not express.
      const MsgcMade Made(f.make(static_cast<KDNMessageType>(Severity)));
      EXPECT_EQ(Kind, Made.kind);
      EXPECT_EQ(f.key, Made.key);
    }
  }
}

// The lists of file and object names are shown with at most 21 entries, then
// "...": the same rendering for all three factories that take such a list.
TEST_F(MsgcFactoriesTest, ListsOfNamesStopAfterTwentyOneEntries) {
  // Numbered names, so that a missing or misplaced entry can be seen in the output: Names(3) gives
  // f1, f2, f3.
  auto Names = [](int iCount) {
    MsgcTexts Texts;
    for (int i = 1; i <= iCount; i++) Texts.push_back("f" + std::to_string(i));
    return Texts;
  };
  // Builds the expected text. bMore says that further entries were cut off, which puts a comma
  // after the last shown one as well and then the dots: Shown(2, true) is "f1, \nf2, \n...\n",
  // Shown(2, false) is "f1, \nf2\n".
  auto Shown = [](int iCount, bool bMore) {
    std::string Text;
    for (int i = 1; i <= iCount; i++) Text += "f" + std::to_string(i) + (i < iCount || bMore ? ", \n" : "\n");
    return bMore ? Text + "...\n" : Text;
  };
  // Wrapped to one common signature so that the same cases run against all three factories.
  const std::function<CATError*(const CATListValCATUnicodeString&)> Factories[] = {
      [](const CATListValCATUnicodeString& l) { return KDNMessageUtil::RestoreBackupFileError(l); },
      [](const CATListValCATUnicodeString& l) { return KDNMessageUtil::RepeatedlyOccurringFilenames(l); },
      [](const CATListValCATUnicodeString& l) {
        // This factory also takes a severity. A fixed one will do, since it has no influence on
        // the list.
        return KDNMessageUtil::ObjectsDoNotHaveNewestGeneration(l, KDN_MESSAGE_TYPE_INFORMATION);
      },
  };
  // Sizes around the limit. 22 and 25 look the same: 21 names, each with a comma, then the dots.
  // Exactly 21 also ends with the dots, but f21 has no comma before its line break. 20 shows all
  // names without dots, and an empty list gives an empty text.
  const std::pair<int, std::string> Cases[] = {
      {25, Shown(21, true)}, {22, Shown(21, true)}, {21, Shown(21, false) + "...\n"},
      {20, Shown(20, false)}, {3, "f1, \nf2, \nf3\n"}, {0, ""},
  };
  for (const auto& Make : Factories) {
    for (const auto& [Count, Expected] : Cases) {
      SCOPED_TRACE(Count);
      const MsgcMade Made(Make(MsgcList(Names(Count))));
      // Compares the whole parameter list, which also proves that there is exactly one parameter,
      // even for the empty list, where it is "" and not absent.
      EXPECT_EQ((MsgcTexts{Expected}), Made.parameters);
    }
  }
}

// A product inside a component is named in messages as its product data names
// it below its father: with the component levels passed over, not by CATIA's
// plain instance name.
TEST_F(MsgcFactoriesTest, ProductTextsCarryTheComponentPathOfTheInstanceName) {
  // Checks the text at its source and then as it arrives in a message, so a failure shows whether
  // the wording or the factory has changed.
  CATUnicodeString usText;
  KDNMessageUtil::PsnNodeToString(m_spBolt, &usText, 1);
  EXPECT_EQ("B-1 ( Comp.1!C-1:Bolt.1 )", KDNMsgaText(usText));
  EXPECT_EQ((MsgcTexts{"B-1 ( Comp.1!C-1:Bolt.1 )"}),
            MsgcMade(KDNMessageUtil::TempNodeInStructureNoUpdateError(m_spBolt)).parameters);
}

// Covers the rules that the table shows with one example each: what decides between reference and
// instance, how the number of changes picks the key, and where lists end.
TEST_F(MsgcFactoriesTest, NodeAndProductTextsFollowTheirRules) {
  // A reference shows its part number alone, an instance with its name.
  EXPECT_EQ((MsgcTexts{"ROOT-1"}), MsgcMade(KDNMessageUtil::PsnNodeHasNoShapeRep(m_spRoot)).parameters);
  // The counterpart to the root above: A-1 has a father and so is an instance, and its name
  // "Asm.1" is added in brackets.
  EXPECT_EQ((MsgcTexts{"A-1 ( Asm.1 )"}), MsgcMade(KDNMessageUtil::PsnNodeHasNoShapeRep(m_spAsm)).parameters);
  // Also where the product data knows an instance name for the reference, as
  // CATIA gives one to a root product.
  const CATIProduct_var spNamedRoot =
      Hold<CATIProduct_var>(static_cast<CATIProduct*>(KDNMsgcProduct::New("R-2", "R-2.1", nullptr)));
  // The reference state decides and not an empty name. R-2 has the instance name "R-2.1" but was
  // made without a father, so the name is left out.
  EXPECT_EQ((MsgcTexts{"R-2"}), MsgcMade(KDNMessageUtil::PsnNodeHasNoShapeRep(spNamedRoot)).parameters);

  // The refresh names one change, "-" for none and the joined list for more.
  const std::string Path = "A-1/Comp.1!C-1:Bolt.1";
  // The count of changes picks the key: none or one uses RefreshPsnNode1, two or more use
  // RefreshPsnNode2. The single change is shown bare, without the line break that a joined list
  // ends with.
  struct RefreshCase {
    MsgcTexts changes;
    const char* key;
    std::string shown;
  } RefreshCases[] = {
      {{}, "KDNMessageUtil.RefreshPsnNode1_1072", "-"},
      {{"moved"}, "KDNMessageUtil.RefreshPsnNode1_1072", "moved"},
      {{"moved", "renamed"}, "KDNMessageUtil.RefreshPsnNode2_1073", "moved, \nrenamed\n"},
  };
  for (const RefreshCase& c : RefreshCases) {
    const MsgcMade Made(KDNMessageUtil::RefreshPsnNode(m_spBolt, MsgcList(c.changes)));
    EXPECT_EQ(c.key, Made.key) << c.changes.size();
    // Path and file name are the same in all cases, so only the middle parameter may vary with the
    // changes.
    EXPECT_EQ((MsgcTexts{Path, c.shown, "Root.CATProduct"}), Made.parameters) << c.changes.size();
  }

  // Attribute names and using nodes are listed up to 11, then "...".
  CATListValCATBaseUnknown_var Using;
  // Keeps the names while the nodes are made from them. One more than the limit of 11 is needed to
  // see the list being cut.
  MsgcTexts Twelve;
  for (int i = 1; i <= 12; i++) {
    Twelve.push_back("U" + std::to_string(i));
    Using.Append(KDNMsgbPdmObjNode::Make(Twelve.back().c_str()));
  }
  // Two attribute names select the key with "Attrs". The table test passes a single name and gets
  // "UpdateAttrNotPossibleObjIsUsed_1164" instead.
  const MsgcMade Used(KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(MsgcList({"Title", "Mass"}), m_spA, Using));
  EXPECT_EQ("KDNMessageUtil.UpdateAttrsNotPossibleObjIsUsed_1164", Used.key);
  // Fatal, because the lines below index into the parameters and would read past the end of a
  // shorter list.
  ASSERT_EQ(3u, Used.parameters.size());
  EXPECT_EQ("Title, \nMass\n", Used.parameters[0]);
  // The eleven shown names all have a comma, since a twelfth follows, and U12 itself does not
  // appear. The limit is lower than for the lists of file names, which run to 21.
  std::string Expected;
  for (int i = 1; i <= 11; i++) Expected += "U" + std::to_string(i) + ", \n";
  EXPECT_EQ(Expected + "...\n", Used.parameters[2]);

  // The descriptions gathered before a node that is no PDM node are shown.
  const CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  // The list is read up to the first node that is no PDM node: m_spA gives "Part A", spThing ends
  // the reading, and m_spB behind it is not mentioned. The message is still made, unlike in
  // UpdateAttrsNotPossibleObjIsUsed, where such a node prevents it.
  EXPECT_EQ((MsgcTexts{"A-1 ( Asm.1 )", "Part A\n"}),
            MsgcMade(KDNMessageUtil::NonBomNotAllowedWithBomChildren(m_spAsm, MsgcNodes({m_spA, spThing, m_spB})))
                .parameters);
}

// Each case breaks one input and leaves the others valid, so a null result can be put down to that
// input. The checks at the end mark the border: inputs that look just as incomplete but still make
// a message.
TEST_F(MsgcFactoriesTest, MissingNodesProductsAndNamesMakeNoMessage) {
  KDNMsgbProduct* pUnlinked = KDNMsgbProduct::NewReference("P-1", "L-1");
  // Makes this one method fail by name while the product keeps its link, which separates "has a
  // link that cannot answer" from "has no link".
  pUnlinked->m_Fail.insert("GetCatiaPartNumberForLink");
  const CATBaseUnknown_var spUnlinkedLink = Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pUnlinked));
  const CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  // A KDNMsgbProduct, not a KDNMsgcProduct: it has product data but no CATISpecObject, so its type
  // cannot be read.
  const CATIProduct_var spNoSpec =
      Hold<CATIProduct_var>(static_cast<CATIProduct*>(KDNMsgbProduct::NewReference("P-2")));
  // The second argument makes the node fail to give its description; a node made without it
  // answers normally.
  const KDNIPdmObjNode_var spNoDescription = KDNMsgbPdmObjNode::Make("D", true);
  KDNDumpFakeRepNode* pNoDisplay = KDNDumpFakeRepNode::New("w", "kw", m_spA);
  // The node exists and has a PDM node behind it, but cannot say how it is displayed. That is a
  // different path to failure than the null nodes in the cases above it.
  pNoDisplay->m_Fail.insert("GetDisplayString");
  const KDNIRepNode_var spNoDisplay = Hold<KDNIRepNode_var>(static_cast<KDNIRepNode*>(pNoDisplay));

  struct Case {
    const char* name;
    std::function<CATError*()> make;
  } Cases[] = {
      {"refresh of a root", [&] { return KDNMessageUtil::RefreshPsnNode(m_spRoot, CATUnicodeString("x")); }},
      {"refresh list of a root", [&] { return KDNMessageUtil::RefreshPsnNode(m_spRoot, MsgcList({"x"})); }},
      {"replace of a root", [&] { return KDNMessageUtil::ReplacePsnNode(m_spRoot, "x"); }},
      {"refresh of a null product", [&] { return KDNMessageUtil::RefreshPsnNode(NULL_var, CATUnicodeString("x")); }},
      {"second tree node null",
       [&] { return KDNMessageUtil::SameStructureForLoadInContextInformation(m_spRepA, NULL_var); }},
      {"first tree node null",
       [&] { return KDNMessageUtil::SameStructureForLoadInContextInformation(NULL_var, m_spRepB); }},
      {"no display string",
       [&] { return KDNMessageUtil::SameStructureForLoadInContextInformation(m_spRepA, spNoDisplay); }},
      {"environment of a null node",
       [&] { return KDNMessageUtil::WrongEnvironmentAttributes(NULL_var, "a", "b", "c"); }},
      {"class of something without a link",
       [&] {
         // One object without a link is enough to prevent the message, although the product before
         // it would have counted. The check after the loop passes that product alone and gets a
         // message.
         return KDNMessageUtil::PdmClassNotValidInformation("C", MsgcNodes({spUnlinkedLink, spThing}));
       }},
      {"component without a feature object",
       [&] { return KDNMessageUtil::PsnEmbeddedComponentNotSupported(spNoSpec); }},
      {"shape of a null product", [&] { return KDNMessageUtil::PsnNodeHasNoShapeRep(NULL_var); }},
      {"used node null",
       [&] { return KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(MsgcList({"a"}), NULL_var, MsgcNodes({})); }},
      {"used node without description",
       [&] {
         // The using nodes are an empty list here, so the failure can only come from the used
         // node.
         return KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(MsgcList({"a"}), spNoDescription, MsgcNodes({}));
       }},
      {"using node no PDM node",
       [&] { return KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(MsgcList({"a"}), m_spA, MsgcNodes({spThing})); }},
      {"using node without description",
       [&] {
         // The mirror of the case with the used node: the same node without a description now
         // stands in the list of using nodes, and the message is refused as well.
         return KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(MsgcList({"a"}), m_spA, MsgcNodes({spNoDescription}));
       }},
  };
  // The name of the case is added to the failure text, since all cases share this one line.
  for (const Case& c : Cases) EXPECT_EQ("null", MsgcMade(c.make()).kind) << c.name;

  // A link that cannot tell its part number still counts, with what it gave.
  EXPECT_EQ((MsgcTexts{"C", "\n"}),
            MsgcMade(KDNMessageUtil::PdmClassNotValidInformation("C", MsgcNodes({spUnlinkedLink}))).parameters);
  // A product without product data has an empty text; the message is made.
  const CATIProduct_var spBare =
      Hold<CATIProduct_var>(static_cast<CATIProduct*>(KDNDumpFakeBareProduct::New("P-3", "i")));
  // The product exists but gives no product data, which leads to an empty parameter. Compare the
  // null products above, for which RefreshPsnNode and PsnNodeHasNoShapeRep make no message.
  EXPECT_EQ((MsgcTexts{""}), MsgcMade(KDNMessageUtil::TempNodeInStructureNoUpdateError(spBare)).parameters);
}

// Checks the tree functions directly, without a message in between: first the attributes of one
// instance, then the walk up to a root with its limits.
TEST_F(MsgcFactoriesTest, InstanceAttributesAndRootsOfProducts) {
  CATUnicodeString usParent, usName, usPlain;
  // Neither 0 nor 1, so the check for 1 below proves that the function wrote the flag.
  unsigned char bEmbedded = 9;
  // One call gives the father's part number, the name with its component path, the plain name and
  // the embedded flag. For the bolt the two names differ, which is why there are two outputs.
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetInstanceAttributes(m_spBolt, &usParent, &usName, &usPlain, &bEmbedded));
  EXPECT_EQ("A-1", KDNMsgaText(usParent));
  EXPECT_EQ("Comp.1!C-1:Bolt.1", KDNMsgaText(usName));
  EXPECT_EQ("Bolt.1", KDNMsgaText(usPlain));
  EXPECT_EQ(1, bEmbedded);
  // All four outputs may be null. The call then still checks the product and reports success.
  EXPECT_EQ(S_OK, KDNPsnTreeUtil::GetInstanceAttributes(m_spAsm, nullptr, nullptr, nullptr, nullptr));
  // A reference has no father to speak of, so it is refused with an error and not answered with
  // empty texts. The refresh and replace messages make nothing for a root for that reason.
  EXPECT_EQ("AssertionFailedERR_1003 IsReference == E_FAIL",
            ErrorOf(KDNPsnTreeUtil::GetInstanceAttributes(m_spRoot, &usParent, &usName, nullptr, nullptr)));
  // The error names the variable that was null. It differs from the one for the bare product
  // below, so the two causes can be told apart in a trace.
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnPsnInstanceNode",
            ErrorOf(KDNPsnTreeUtil::GetInstanceAttributes(NULL_var, &usParent, nullptr, nullptr, nullptr)));
  const CATIProduct_var spBare =
      Hold<CATIProduct_var>(static_cast<CATIProduct*>(KDNDumpFakeBareProduct::New("P-3", "i")));
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNodeOnInstanceNode",
            ErrorOf(KDNPsnTreeUtil::GetInstanceAttributes(spBare, &usParent, nullptr, nullptr, nullptr)));

  // The same three objects as CATBaseUnknown handles, the type in which the path list stores its
  // entries, so that they can be compared with it.
  const CATBaseUnknown_var spRoot(m_spRoot), spAsm(m_spAsm), spBolt(m_spBolt);
  // One row is a full set of arguments for GetPsnRootNode and its results. The path includes both
  // the start and the node at which the walk ended.
  struct RootCase {
    const char* name;
    CATIProduct_var start;
    // 1 turns the path around so that it runs from the root down to the start. The root returned
    // stays the same.
    unsigned char reverse;
    CATIProduct_var find;
    // False passes a null pointer for the found flag. The product to find is then ignored: the
    // walk from the bolt goes past the assembly up to the root.
    bool askFound;
    // How many steps up are allowed. 0 stays at the start, 1 goes from the bolt to the assembly,
    // and ~0u, the largest unsigned value, is in practice no limit.
    unsigned int levels;
    CATBaseUnknown_var root;
    std::vector<CATBaseUnknown_var> path;
    // 1 if the walk ended at the product looked for. The start itself does not count, so looking
    // for the bolt from the bolt runs to the top and gives 0.
    unsigned char found;
  } Cases[] = {
      {"to the top", m_spBolt, 0, NULL_var, true, ~0u, spRoot, {spBolt, spAsm, spRoot}, 0},
      {"reversed", m_spBolt, 1, NULL_var, true, ~0u, spRoot, {spRoot, spAsm, spBolt}, 0},
      {"a root", m_spRoot, 0, NULL_var, true, ~0u, spRoot, {spRoot}, 0},
      {"no level", m_spBolt, 0, NULL_var, true, 0, spBolt, {spBolt}, 0},
      {"one level", m_spBolt, 0, NULL_var, true, 1, spAsm, {spBolt, spAsm}, 0},
      {"stops at the product found", m_spBolt, 0, m_spAsm, true, ~0u, spAsm, {spBolt, spAsm}, 1},
      {"the start is never found", m_spBolt, 0, m_spBolt, true, ~0u, spRoot, {spBolt, spAsm, spRoot}, 0},
      {"found not asked", m_spBolt, 0, m_spAsm, false, ~0u, spRoot, {spBolt, spAsm, spRoot}, 0},
  };
  for (const RootCase& c : Cases) {
    SCOPED_TRACE(c.name);
    CATIProduct_var spOut;
    CATListValCATBaseUnknown_var Path;
    Path.Append(spBare);  // emptied first
    // A value that no row expects, so a flag left unwritten cannot pass for a 0.
    unsigned char bFound = 7;
    ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetPsnRootNode(c.start, &spOut, &Path, c.reverse, c.find,
                                                   c.askFound ? &bFound : nullptr, c.levels));
    EXPECT_TRUE(CATBaseUnknown_var(spOut) == c.root);
    // Fatal, because the loop below uses the size of one list to index into the other.
    ASSERT_EQ(static_cast<int>(c.path.size()), Path.Size());
    // The CATIA list counts from 1 and the vector from 0, hence the shift by one.
    for (int i = 1; i <= Path.Size(); i++) EXPECT_TRUE(Path[i] == c.path[i - 1]) << i;
    // Without the request bFound was never handed over and still holds 7, so there is nothing to
    // compare.
    if (c.askFound) {
      EXPECT_EQ(c.found, bFound);
    }
  }
  CATIProduct_var spOut;
  // A start without product data is an error and not a root of its own. The path argument is null
  // here, so the caller need not ask for it.
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNodeOnCurrentNode",
            ErrorOf(KDNPsnTreeUtil::GetPsnRootNode(spBare, &spOut, nullptr, 0, NULL_var, nullptr, ~0u)));
}

// Covers how the shown text is put together from the fault string and the server's code, and which
// key the message gets.
TEST_F(MsgcFactoriesTest, ServerFaultsShowTheFaultStringOrItsTextAndTheFirstLineOfTheCode) {
  // Read from the catalogue and not written out, so the case with a key as fault string keeps
  // working when the wording changes. The check after it makes sure that an entry not found cannot
  // match an empty text.
  const std::string CatalogueText = KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.Timeout_1005");
  ASSERT_NE("", CatalogueText);
  // The fields follow the arguments of XmlResponseError, except for the detail, which is passed as
  // an empty text in all cases.
  struct Case {
    const char* name;
    const char* code;
    const char* string;
    // 1 adds the first line of the code after a colon: "Invalid user" and "Authentication
    // failed\nstack line" give "Invalid user: Authentication failed". If that line already
    // contains the fault string, it replaces it, so the text is not shown twice. An empty code
    // adds nothing, not even the colon.
    unsigned char appendCode;
    // The key to use for the message. Empty means the general one, XmlResponse_1004.
    const char* key;
    const char* expectedKey;
    std::string shown;
  } Cases[] = {
      {"plain fault string", "", "Item not found", 0, "", "KDNMessageUtil.XmlResponse_1004", "Item not found"},
      {"fault string is a catalogue key", "", "KDNMessageUtil.Timeout_1005", 0, "", "KDNMessageUtil.XmlResponse_1004",
       CatalogueText},
      {"code appended", "Authentication failed\nstack line", "Invalid user", 1, "KDNMessageUtil.LoginFailed_1052",
       "KDNMessageUtil.LoginFailed_1052", "Invalid user: Authentication failed"},
      {"code line holds the text", "Login: Invalid user or password\nmore", "Invalid user", 1,
       "KDNMessageUtil.LoginFailed_1052", "KDNMessageUtil.LoginFailed_1052", "Login: Invalid user or password"},
      {"empty code", "", "Invalid user", 1, "", "KDNMessageUtil.XmlResponse_1004", "Invalid user"},
      {"code not asked for", "Authentication failed", "Invalid user", 0, "", "KDNMessageUtil.XmlResponse_1004",
       "Invalid user"},
  };
  for (const Case& c : Cases) {
    const MsgcMade Made(KDNMessageUtil::XmlResponseError(c.code, c.string, "", c.appendCode, c.key));
    EXPECT_EQ("E", Made.kind) << c.name;
    EXPECT_EQ(c.expectedKey, Made.key) << c.name;
    EXPECT_EQ((MsgcTexts{c.shown}), Made.parameters) << c.name;
  }
}

// The detail goes to the trace and must not reach the user, so the test looks at both the
// parameters and the output.
TEST_F(MsgcFactoriesTest, ServerFaultDetailIsMadeReadableForTheTraceOnly) {
  // Has to come before the factory is called, since the line looked for is written during that
  // call.
  StartTracing("ON");
  const MsgcMade Made(KDNMessageUtil::XmlResponseError(
      "", "Item not found", "<mirz:detail><string>a@EOL@b &amp; c</string></mirz:detail>", 0, ""));
  EXPECT_EQ((MsgcTexts{"Item not found"}), Made.parameters);
  // Three changes turn the detail into "a\nb & c": the tags are removed, @EOL@ becomes a line
  // break, and the entity for the ampersand becomes the character.
  EXPECT_NE(std::string::npos, Output().find("KDNMessageUtil::XmlResponseError -> usFaultString:[Item not found], "
                                             "usDisplayStringName:[], usFaultDetailProcessed:[a\nb & c]"));
}

// The mark lies beside the text and does not depend on it: a server fault whose string happens to
// be "SESSION_TIMEOUT" gets no mark.
TEST_F(MsgcFactoriesTest, TheExpiredSessionIsMarkedAsSuch) {
  const MsgcMade Made(KDNMessageUtil::TimeoutInformation());
  EXPECT_EQ("I", Made.kind);
  // Compared letter by letter, so a change of this word in the factory fails here.
  EXPECT_EQ("SESSION_TIMEOUT", Made.information);
  EXPECT_TRUE(Made.parameters.empty());
  // Other messages carry no mark.
  EXPECT_EQ("", MsgcMade(KDNMessageUtil::XmlResponseError("", "SESSION_TIMEOUT", "", 0, "")).information);
}

// Uses three calls that fail for known reasons, a root given to both refresh overloads and a null
// tree node, and looks at what each trace level records about them.
TEST_F(MsgcFactoriesTest, AFailedFactoryTracesItsNameAndMakesNothing) {
  // failedLine tells whether the level writes the line with the factory's name. ON1 and ON3 do and
  // ON2 does not, so the levels are no rising scale in which a higher number shows everything that
  // a lower one does.
  struct Case {
    const char* level;
    bool failedLine;
  } Levels[] = {{"ON1", true}, {"ON3", true}, {"ON2", false}};
  for (const Case& c : Levels) {
    SCOPED_TRACE(c.level);
    StartTracing(c.level);
    EXPECT_EQ("null", MsgcMade(KDNMessageUtil::RefreshPsnNode(m_spRoot, CATUnicodeString("x"))).kind);
    EXPECT_EQ("null", MsgcMade(KDNMessageUtil::RefreshPsnNode(m_spRoot, MsgcList({"x"}))).kind);
    EXPECT_EQ("null", MsgcMade(KDNMessageUtil::SameStructureForLoadInContextInformation(m_spRepA, NULL_var)).kind);
    // Taken once, after all three calls, so that the positions compared below are positions in the
    // same text.
    const std::string Trace = Output();
    const size_t Assertion = Trace.find("IsReference == E_FAIL : assertion FAILED -> ERROR (");
    // The two overloads are told apart by a number in the trace: -1 for the text, -2 for the list.
    const size_t Failed1 = Trace.find("KDNMessageUtil::RefreshPsnNode-1 FAILED");
    // Expected at all three levels, even at ON2, where the line with the factory's name is
    // missing.
    EXPECT_NE(std::string::npos, Assertion);
    EXPECT_EQ(c.failedLine, Failed1 != std::string::npos);
    EXPECT_EQ(c.failedLine, Trace.find("KDNMessageUtil::RefreshPsnNode-2 FAILED") != std::string::npos);
    EXPECT_EQ(c.failedLine,
              Trace.find("KDNMessageUtil::SameStructureForLoadInContextInformation FAILED") != std::string::npos);
    if (c.failedLine) {
      // Checked only where both lines exist. Otherwise Failed1 would be npos, the largest value,
      // and the comparison would hold without saying anything.
      EXPECT_LT(Assertion, Failed1) << "the internal error comes first";
    }
  }
}

// Makes the same call twice, first without a schema and then with one, so the difference in the
// result comes from the schema alone.
TEST_F(MsgcFactoriesTest, RequiredAttributesNameTheSchemasMarkOfAnEmptyValue) {
  EXPECT_EQ((MsgcTexts{"Title"}), MsgcMade(KDNMessageUtil::RequiredAttributeNotSetWarning("Title")).parameters);
  // Stays in force until the end of the test body, so the call above had to come first. It is a
  // local variable and is destroyed before TearDown lets go of m_pNoSchema.
  kdn_current_schema_test::CurrentSchema Schema(
      kdn_current_schema_test::SchemaXml().Add("<requiredDialogAttributes invalidValue=\" -- \"/>"));
  const MsgcMade Made(KDNMessageUtil::RequiredAttributeNotSetWarning("Title"));
  EXPECT_EQ("W", Made.kind);
  EXPECT_EQ("KDNMessageUtil.RequiredAttributeNotSet_1029", Made.key);
  // The mark is passed on with its blanks, " -- " and not "--", just as it is written in the
  // schema.
  EXPECT_EQ((MsgcTexts{"Title", " -- "}), Made.parameters);
}

TEST_F(MsgcFactoriesTest, ADocumentIsNamedByItsFileName) {
  // Both separators must be understood whatever platform the test runs on, and a name without any
  // folder must come through unchanged.
  for (const char* Storage : {"C:\\data\\work\\Bolt.CATPart", "/data/work/Bolt.CATPart", "Bolt.CATPart"}) {
    KDNDumpFakePartDoc* pDocument = KDNDumpFakePartDoc::New(Storage, "Bolt");
    EXPECT_EQ((MsgcTexts{"Bolt.CATPart", "P-1"}),
              MsgcMade(KDNMessageUtil::PartNumberAlreadyExistsWarning(*pDocument, "P-1")).parameters)
        << Storage;
    // Returns the reference from New in each pass. The message has already been read and released
    // by then, so nothing uses the document any more.
    pDocument->Release();
  }
}
