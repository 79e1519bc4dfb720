// Permissions on PDM objects: the five single-object tests over a table of
// entry values, and the permissions over the current selection (an OR in
// selection order with early stop). Also the test node of the information
// tests (KDNInfoTestNodes.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATPathElement.h"
#include "KDNInfoTestNodes.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNXmlRequestFakes.h"
#include "KDNVisUtilTestFixture.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNodeCont.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNStringUtil.h"
#include "KDNStubRepNode.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

// ---- the test nodes ----

CATImplementClass(KDNInfoTestNode, Implementation, CATBaseUnknown, CATNull);
// The ties decide which interfaces a query on the object can find. This node answers as a PDM
// object; the relation node below is tied to KDNIPdmRelNode instead and not to KDNIPdmObjNode,
// which lets the tests tell the two kinds apart.
CATImplementBOA(KDNINode, KDNInfoTestNode);
CATImplementBOA(KDNIPdmNode, KDNInfoTestNode);
CATImplementBOA(KDNIPdmObjNode, KDNInfoTestNode);

CATImplementClass(KDNInfoTestRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNINode, KDNInfoTestRelNode);
CATImplementBOA(KDNIPdmNode, KDNInfoTestRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNInfoTestRelNode);

// The new object starts with one reference and the handler adds its own, so Release must come
// after the assignment; before it, the count would drop to zero and destroy the node. The returned
// handler is then the only owner. The pointer given through ppNode carries no reference and must
// not be used once the last handler is gone.
KDNIPdmObjNode_var KDNInfoTestNode::Make(const char* iKey, const char* iClass, const std::string& iEntries,
                                         KDNInfoTestNode** ppNode) {
  KDNInfoTestNode* pNode = new KDNInfoTestNode();
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  pNode->SetEntries(iEntries);
  if (ppNode) *ppNode = pNode;
  KDNIPdmObjNode_var spNode = pNode;
  pNode->Release();
  return spNode;
}

// Names stay unique: a second value for a name replaces the first in its place, so "A=1;A=2"
// leaves a single entry A with the value 2.
void KDNInfoTestNode::Set(const char* iName, const CATUnicodeString& iValue) {
  for (auto& entry : m_Entries)
    if (entry.first == iName) {
      entry.second = iValue;
      return;
    }
  m_Entries.emplace_back(iName, iValue);
}

// "-" and "" are different cases. "-" makes a node without an information block, on which every
// read and write of an entry fails; "" makes one whose block exists but is empty. Otherwise
// "A=1;B=;C" gives A the value 1 and B an empty value, and drops C because it has no equals sign.
// Only the first equals sign splits, so a value may contain others, but it cannot contain a
// semicolon.
void KDNInfoTestNode::SetEntries(const std::string& iEntries) {
  m_Entries.clear();
  m_bHasKdnInfo = iEntries != "-";
  if (!m_bHasKdnInfo) return;
  size_t start = 0;
  while (start < iEntries.size()) {
    size_t end = iEntries.find(';', start);
    if (end == std::string::npos) end = iEntries.size();
    const std::string entry = iEntries.substr(start, end - start);
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) Set(entry.substr(0, eq).c_str(), CATUnicodeString(entry.substr(eq + 1).c_str()));
    // For the last piece end equals the size, so start moves past it and the loop stops. A
    // trailing semicolon adds no entry either.
    start = end + 1;
  }
}

HRESULT KDNInfoTestNode::GetPdmClass(CATUnicodeString* pusPdmClass) {
  if (!pusPdmClass) return E_INVALIDARG;
  *pusPdmClass = m_usClass;
  return S_OK;
}

HRESULT KDNInfoTestNode::GetClassName(CATUnicodeString* pusClassName) { return GetPdmClass(pusClassName); }

// The string read on which the boolean and list overloads are built. What a missing entry means
// depends on pbExists: with it the call succeeds, empties the value and sets FALSE; without it the
// call fails and leaves the caller's value alone.
HRESULT KDNInfoTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                                        CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  // The name is recorded before any check, so m_Reads also holds the reads that fail. The
  // selection tests rely on it to prove which entries were never asked for.
  m_Reads.push_back(kdn_test::Narrow(usEntryName));
  if (!m_bHasKdnInfo) return E_FAIL;
  for (const auto& entry : m_Entries) {
    if (entry.first != usEntryName) continue;
    // An empty value that the caller does not accept leaves the loop and is handled as a missing
    // entry. "A=" is thus found with bAcceptEmpty TRUE, and treated as absent with FALSE.
    if (!bAcceptEmpty && entry.second.GetLengthInChar() == 0) break;
    if (pusAttrValue) *pusAttrValue = entry.second;
    if (pbExists) *pbExists = TRUE;
    return S_OK;
  }
  if (!pbExists) return E_FAIL;
  if (pusAttrValue) *pusAttrValue = "";
  *pbExists = FALSE;
  return S_OK;
}

// The two failures leave different traces. A failed read returns before *pbAttrValue is touched,
// so the caller's preset survives; a value that is no boolean word sets it to FALSE. This is why
// the permission table expects "error 1" for a missing entry but "error 0" for "yes".
HRESULT KDNInfoTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue,
                                        CATBoolean bPrintError, CATBoolean* pbExists) {
  CATUnicodeString usValue;
  HRESULT hr = GetKdnInfoAttr(usEntryName, &usValue, bPrintError, pbExists, FALSE);
  if (FAILED(hr)) return hr;
  hr = KDNStringUtil::ToBoolean(usValue, pbAttrValue, FALSE);
  if (FAILED(hr)) {
    // The error of the conversion is dropped here, so the caller sees a plain E_FAIL, the same
    // code as for a failed read.
    kdn_test::ForgetError(hr);
    *pbAttrValue = FALSE;
    return E_FAIL;
  }
  return S_OK;
}

// The list is emptied only after a successful read. A missing entry therefore gives an empty list
// with S_OK when pbExists is passed, and an untouched list with a failure when it is not.
HRESULT KDNInfoTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pAttrValues,
                                        CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  CATUnicodeString usValue;
  HRESULT hr = GetKdnInfoAttr(usEntryName, &usValue, bPrintError, pbExists, bAcceptEmpty);
  if (FAILED(hr)) return hr;
  pAttrValues->RemoveAll();
  if (pbExists && !*pbExists) return S_OK;
  return KDNStringUtil::ConvertKdnInfoListAttrString(usValue, pAttrValues);
}

// Writing a name that does not exist yet adds it, but a node without an information block refuses
// the write and is not given one.
HRESULT KDNInfoTestNode::SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) {
  if (!m_bHasKdnInfo) return E_FAIL;
  Set(kdn_test::Narrow(usEntryName).c_str(), usValue);
  return S_OK;
}

HRESULT KDNInfoTestNode::GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) {
  for (const auto& attr : m_StringAttrs)
    if (attr.first == usAttrName) {
      *pusValue = attr.second;
      return S_OK;
    }
  return E_FAIL;
}

// Returns the prepared lists unfiltered and notes the question as text: the relation name, the
// number of the retrieval mode, then a suffix for each option that is set. "CAD Structure" with
// mode 1 and parent classes becomes "CAD Structure1+parents". Each call starts the text anew, so
// only the last question can be checked.
HRESULT KDNInfoTestNode::GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                                      CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                                      const CATBoolean& bWithParentClasses,
                                      const CATListValCATUnicodeString& ExpectedClassNames,
                                      const CATBoolean& bNewestVersions) {
  m_usLeftNodesAsked = usRelationName;
  m_usLeftNodesAsked.Append(std::to_string(int(NodesToRetrieve)).c_str());
  m_usLeftNodesAsked.Append(bWithParentClasses ? "+parents" : "");
  m_usLeftNodesAsked.Append(ExpectedClassNames.Size() ? "+classes" : "");
  m_usLeftNodesAsked.Append(bNewestVersions ? "+newest" : "");
  if (pPdmRels) *pPdmRels = m_LeftRels;
  if (pPdmObjs) *pPdmObjs = m_LeftObjs;
  return S_OK;
}

HRESULT KDNInfoTestNode::GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes, const KDNIRepNodeCont_var&) {
  *pListOfRepNodes = m_RepNodes;
  return S_OK;
}

// The reference handling is that of KDNInfoTestNode::Make: the handler takes its reference first,
// then the creation reference is given back.
KDNIPdmNode_var KDNInfoTestRelNode::Make(const char* iKey) {
  KDNInfoTestRelNode* pNode = new KDNInfoTestRelNode();
  pNode->m_usKey = iKey;
  KDNIPdmNode_var spNode = pNode;
  pNode->Release();
  return spNode;
}

namespace {

using kdn_test::Outcome;

// ---- the single-object tests ----

struct InfoPermRow {
  const char* pcEntries;  // the node's entries
  unsigned char bPreset;  // the answer before the call
  const char* pcCheckIn;  // "<outcome> <answer>" of each test
  const char* pcCheckOut;
  const char* pcEdit;  // with the report flag
  const char* pcLatest;
  const char* pcSubCmp;
};

// The answer is read through a reference, after the call in the same
// argument list has run (argument order is unspecified).
std::string InfoPermAnswer(HRESULT hr, const unsigned char& bAnswer) {
  // "error" stands for a failure that carries an error key, "fail" for a bare HRESULT. The key has
  // to be read before ForgetError discards the error.
  const std::string outcome = SUCCEEDED(hr) ? "ok" : (kdn_test::ErrorKey(hr).empty() ? "fail" : "error");
  kdn_test::ForgetError(hr);
  return outcome + " " + std::to_string(int(bAnswer));
}

class InfoPermissions : public KDNTraceTest {};

TEST_F(InfoPermissions, EachTestReadsItsEntryAndHandlesAMissingOrBrokenOneItsOwnWay) {
  // The presets are chosen to expose missing writes: the granting row starts from 0 and the
  // denying row from 1, so each answer there must have been written. In the other rows the preset
  // is 1, so "error 1" means the call failed without touching the answer, while "error 0" means it
  // failed after setting FALSE.
  const std::vector<InfoPermRow> rows = {
      // Entries present and true: every test grants.
      {"KdnIsCheckInAllowed=true;KdnIsCheckOutAllowed=True;KdnIsEditAllowed=1;KdnIsLatestVersion=TRUE;"
       "KdnIsUpdateSubCmpRelsAllowed=true",
       0, "ok 1", "ok 1", "ok 1", "ok 1", "ok 1"},
      // Present and false.
      {"KdnIsCheckInAllowed=false;KdnIsCheckOutAllowed=FALSE;KdnIsEditAllowed=0;KdnIsLatestVersion=False;"
       "KdnIsUpdateSubCmpRelsAllowed=false",
       1, "ok 0", "ok 0", "ok 0", "ok 0", "ok 0"},
      // Missing (the caller's preset 1 kept where the read leaves it): the
      // latest version counts as granted, the sub-component update as not.
      {"Other=x", 1, "error 1", "error 1", "error 1", "ok 1", "ok 0"},
      // Empty values read like missing ones.
      {"KdnIsCheckInAllowed=;KdnIsCheckOutAllowed=;KdnIsEditAllowed=;KdnIsLatestVersion=;"
       "KdnIsUpdateSubCmpRelsAllowed=",
       1, "error 1", "error 1", "error 1", "ok 1", "ok 0"},
      // No boolean word (a blank after "true", a non-ASCII text): FALSE.
      {"KdnIsCheckInAllowed=true ;KdnIsCheckOutAllowed=ja\xC3\xA4;KdnIsEditAllowed=yes;KdnIsLatestVersion=no;"
       "KdnIsUpdateSubCmpRelsAllowed=2",
       1, "error 0", "error 0", "error 0", "ok 1", "ok 0"},
      // A node without "KdnInfo".
      {"-", 1, "error 1", "error 1", "error 1", "ok 1", "ok 0"},
  };
  for (const InfoPermRow& row : rows) {
    SCOPED_TRACE(row.pcEntries);
    const KDNIPdmObjNode_var spNode = KDNInfoTestNode::Make("K1", "Part", row.pcEntries);
    const KDNIPdmNode_var spIPdmNode = spNode;
    // The preset is restored before every call, since otherwise the answer of one test would
    // become the starting value of the next.
    unsigned char b = row.bPreset;
    EXPECT_EQ(row.pcCheckIn, InfoPermAnswer(KDNInfoUtil::PdmObjectIsCheckInAllowed(spIPdmNode, &b), b));
    b = row.bPreset;
    EXPECT_EQ(row.pcCheckOut, InfoPermAnswer(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &b, NULL), b));
    b = row.bPreset;
    EXPECT_EQ(row.pcEdit, InfoPermAnswer(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &b, TRUE), b));
    b = row.bPreset;
    EXPECT_EQ(row.pcLatest, InfoPermAnswer(KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNode, &b), b));
    b = row.bPreset;
    EXPECT_EQ(row.pcSubCmp, InfoPermAnswer(KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed(spIPdmNode, &b), b));
  }
}

TEST_F(InfoPermissions, NullAnswerPointersFailWithTheAssertionError) {
  const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "Part", "KdnIsCheckInAllowed=true");
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsCheckInAllowed != NULL",
            Outcome(KDNInfoUtil::PdmObjectIsCheckInAllowed(spIPdmNode, NULL)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsUpdateSubCmpRelsAllowed != NULL",
            Outcome(KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed(spIPdmNode, NULL)));
}

TEST_F(InfoPermissions, TheSubComponentTestTracesAMissingEntryButNotABrokenOne) {
  // Tracing has to be on before the first call, as the message looked for below is the only sign
  // of a missing entry: the call itself returns S_OK.
  StartTracing("ON");
  unsigned char b = TRUE;
  const KDNIPdmNode_var spMissing = KDNInfoTestNode::Make("K1", "Part", "Other=x");
  EXPECT_EQ(S_OK, KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed(spMissing, &b));
  EXPECT_NE(std::string::npos,
            Output().find("KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed -> 'KdnIsUpdateSubCmpRelsAllowed' is not "
                          "defined"));
  const KDNIPdmNode_var spBroken = KDNInfoTestNode::Make("K2", "Part", "KdnIsUpdateSubCmpRelsAllowed=maybe");
  b = TRUE;
  EXPECT_EQ(S_OK, KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed(spBroken, &b));
  EXPECT_EQ(FALSE, b);
  // The first call did write this phrase, so the check depends on Output() returning only what was
  // traced since it was last read.
  EXPECT_EQ(std::string::npos, Output().find("is not defined"));
}

// Each row denies the check-out, and the name is read only because a third argument is passed. An
// entry that exists but is empty overwrites "before" with an empty text, whereas an absent entry
// leaves "before" standing. The call succeeds in both cases.
TEST_F(InfoPermissions, CheckedOutByIsReadOnlyWhenAskedForAndAMissingOneLeavesTheText) {
  struct Row {
    const char* pcEntries;
    const char* pcExpected;
  };
  for (const Row& row :
       std::vector<Row>{{"KdnIsCheckOutAllowed=false;KdnIsCheckedOutBy=J\xC3\xBCrgen", "J\xC3\xBCrgen"},
                        {"KdnIsCheckOutAllowed=false;KdnIsCheckedOutBy=", ""},
                        {"KdnIsCheckOutAllowed=false", "before"}}) {
    SCOPED_TRACE(row.pcEntries);
    const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "Part", row.pcEntries);
    unsigned char b = TRUE;
    CATUnicodeString usBy = "before";
    EXPECT_EQ(S_OK, KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &b, &usBy));
    EXPECT_EQ(FALSE, b);
    EXPECT_EQ(row.pcExpected, kdn_test::Narrow(usBy));
  }
}

TEST_F(InfoPermissions, TheEditTestWithoutReportWritesNoErrorText) {
  StartTracing("ON");
  const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "Part", "Other=x");
  unsigned char b = FALSE;
  // The last argument switches off only the written report. The failure still reaches the caller
  // with its error key, as the next check shows.
  const HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &b, FALSE);
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", Outcome(hr));
  EXPECT_EQ(std::string::npos, Output().find("ERROR"));
}

// ---- the selection ----

// The permissions over the selection of CATIA's current window: a PDM window
// whose root tree nodes show the nodes, each selected on its own.
class InfoSelectionPermissions : public catia_a2_vis::VisTest {
 protected:
  // "<outcome> <check-in><check-out><promote>" of a call with the answers
  // preset to 7.
  static std::string Permissions() {
    // With 7 as the preset, "777" in a result means that none of the three answers was written,
    // and "000" that all were set to FALSE.
    unsigned char bIn = 7, bOut = 7, bPromote = 7;
    const HRESULT hr = KDNInfoUtil::GetPermissionOnSelectedPdmObjects(&bIn, &bOut, &bPromote);
    return Outcome(hr) + " " + std::to_string(bIn) + std::to_string(bOut) + std::to_string(bPromote);
  }
  // A new current PDM window showing the nodes, all of them selected in order.
  void SelectInTree(const std::vector<KDNIPdmNode_var>& iNodes) {
    std::vector<CatiaA2VisRepNode*> Roots;
    for (const KDNIPdmNode_var& spNode : iNodes) Roots.push_back(Rep(spNode));
    CATFrmWindow* pWindow = KdnWindow(Roots);
    // Every node gets a path of its own with a single element, so the selection holds one record
    // per node in the order of iNodes. The creation reference of each path is given back once it
    // has been added.
    for (CatiaA2VisRepNode* pRoot : Roots) {
      CATPathElement* pPath = new CATPathElement();
      pPath->AddChildElement(static_cast<KDNIRepNode*>(pRoot));
      pWindow->GetEditor()->GetCSO()->AddElement(pPath);
      pPath->Release();
    }
  }
};

TEST_F(InfoSelectionPermissions, EachPermissionHoldsWhenOneSelectedObjectGrantsIt) {
  KDNInfoTestNode *pFirst = nullptr, *pSecond = nullptr;
  const KDNIPdmObjNode_var spFirst = KDNInfoTestNode::Make(
      "A", "Part", "KdnIsCheckInAllowed=false;KdnIsCheckOutAllowed=true;KdnIsPromoteAllowed=false", &pFirst);
  const KDNIPdmObjNode_var spSecond = KDNInfoTestNode::Make(
      "B", "Part", "KdnIsCheckInAllowed=true;KdnIsCheckOutAllowed=false;KdnIsPromoteAllowed=false", &pSecond);

  // The empty selection grants nothing.
  SelectInTree({});
  EXPECT_EQ("ok 000", Permissions());

  SelectInTree({spFirst, spSecond});
  // The first object gives 0, 1, 0; the second adds the check-in, which makes 1, 1, 0. No object
  // grants the promotion, so that entry is read from both.
  EXPECT_EQ("ok 110", Permissions());
  // The check-out granted by the first object is not read again.
  EXPECT_EQ((std::vector<std::string>{"KdnIsCheckInAllowed", "KdnIsCheckOutAllowed", "KdnIsPromoteAllowed"}),
            pFirst->m_Reads);
  // The second object denies the check-out, but as this permission is already granted its entry is
  // skipped and cannot take the grant back.
  EXPECT_EQ((std::vector<std::string>{"KdnIsCheckInAllowed", "KdnIsPromoteAllowed"}), pSecond->m_Reads);
}

TEST_F(InfoSelectionPermissions, AFirstObjectGrantingAllEndsTheWalk) {
  const KDNIPdmObjNode_var spAll =
      KDNInfoTestNode::Make("A", "Part", "KdnIsCheckInAllowed=true;KdnIsCheckOutAllowed=true;KdnIsPromoteAllowed=true");
  // Any read on this node fails, so "ok 111" is possible only if the walk stops after the first
  // object.
  const KDNIPdmObjNode_var spBroken = KDNInfoTestNode::Make("B", "Part", "-");
  SelectInTree({spAll, spBroken});
  EXPECT_EQ("ok 111", Permissions());
}

TEST_F(InfoSelectionPermissions, FailuresLeaveTheThreeAnswersAsTheCallerSetThem) {
  const KDNIPdmObjNode_var spNoCheckIn = KDNInfoTestNode::Make("A", "Part", "KdnIsCheckOutAllowed=true");
  const KDNIPdmObjNode_var spNoPromote =
      KDNInfoTestNode::Make("B", "Part", "KdnIsCheckInAllowed=false;KdnIsCheckOutAllowed=false");

  // A missing promote entry is only traced.
  SelectInTree({spNoPromote});
  EXPECT_EQ("ok 000", Permissions());

  // A missing check-in entry fails the whole call.
  SelectInTree({spNoPromote, spNoCheckIn});
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr 777", Permissions());

  unsigned char b = 0;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsPromoteAllowed != NULL",
            Outcome(KDNInfoUtil::GetPermissionOnSelectedPdmObjects(&b, &b, NULL)));
}

// A selection in a CATIA window is judged by the CATIA file object of each
// record: a drawing window by its drawing's file object; selected products
// without a CATIA file object fail the call.
TEST_F(InfoSelectionPermissions, ACatiaWindowIsJudgedByItsCatiaFileObjects) {
  // The path runs from the root product to the bolt, and no CATIA file object has been registered
  // for either, so the call ends with an interface error and leaves the presets.
  CATFrmWindow* pProductWindow = ShowInWindow(NewDoc("Product", "Assy"));
  CatiaA2VisProduct* pRoot = Product("Assy", "Assy", nullptr);
  CatiaA2VisProduct* pBolt = Product("Bolt", "Bolt.1", pRoot);
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(static_cast<CATIProduct*>(pRoot));
  pPath->AddChildElement(static_cast<CATIProduct*>(pBolt));
  pProductWindow->GetEditor()->GetCSO()->AddElement(pPath);
  pPath->Release();
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode 777", Permissions());

  // The newly shown drawing window is now the current one. The path added to its selection again
  // holds the bolt, which gave an error before, so the successful answer below must come from the
  // drawing's own file object.
  CATFrmWindow* pDrawingWindow = ShowInWindow(SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing")));
  pPath = new CATPathElement();
  pPath->AddChildElement(static_cast<CATIProduct*>(pBolt));
  pDrawingWindow->GetEditor()->GetCSO()->AddElement(pPath);
  pPath->Release();
  KDNXmlRequestFakeObjNode* pFile = KDNXmlRequestFakeObjNode::New("D", "CATDrawing");
  // The file name entry equals the name of the drawing document, Sheet.CATDrawing. The three
  // permissions are mixed so that the expected "101" cannot be confused with all granted or all
  // denied.
  pFile->SetKdnInfo({{Attr(&KDNPdmSessionUtil::GetFileNameAttr), "Sheet.CATDrawing"},
                     {"KdnPdmFileObjInfo", "Sheet/CATDrawing"},
                     {"KdnIsCheckInAllowed", "true"},
                     {"KdnIsCheckOutAllowed", "false"},
                     {"KdnIsPromoteAllowed", "true"}});
  const KDNIPdmObjNode_var spFile = kdn_test::Hold<KDNIPdmObjNode_var>(pFile);
  KDNFakePdmNodeCont* pCont = new KDNFakePdmNodeCont();
  // The global handler takes its own reference to the container, after which the creation
  // reference is released. The container then lives until the handler is reset at the end of the
  // test.
  DocOpenGlobal::s_spPdmNodeCont = KDNIPdmNodeCont_var(pCont);
  pCont->Release();
  KDNFakePdmNodeCont::AddNode("D", spFile);
  // The file object must be in the load registry before the permissions are asked for. The
  // assertion ends the test here if the registration fails, as the later answer would then say
  // nothing about the drawing.
  ASSERT_EQ(Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(spFile), NULL, CATUnicodeString(),
                                                         NULL_var, NULL)),
            "ok");
  EXPECT_EQ("ok 101", Permissions());
  // The registry, the nodes of the fake container and the session's container handler are all
  // global state. They are reset here so that later tests do not find this drawing.
  g_KDNLoadManager.CleanAllHashtables();
  KDNFakePdmNodeCont::Clear();
  DocOpenGlobal::s_spPdmNodeCont = NULL_var;
}

// A batch process has no window: the selection cannot be read.
TEST_F(InfoPermissions, WithoutAWindowTheSelectionCannotBeRead) {
  unsigned char bIn = 7, bOut = 7, bPromote = 7;
  const HRESULT hr = KDNInfoUtil::GetPermissionOnSelectedPdmObjects(&bIn, &bOut, &bPromote);
  // The missing window is reported as a failed assertion on pFrmWindow, not as an empty selection,
  // which would give "ok 000". The presets stay as they were.
  EXPECT_EQ("AssertionFailedERR_1003 pFrmWindow != NULL 777",
            Outcome(hr) + " " + std::to_string(bIn) + std::to_string(bOut) + std::to_string(bPromote));
}

}  // namespace
