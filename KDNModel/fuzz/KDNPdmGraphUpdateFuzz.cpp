// Fuzz target over the PDM graph update: every input is a server response
// merged into a real PDM node container (late type "KDNPdmNodeCont", made by
// name) that already holds a small graph: a few parts, two CATIA file nodes
// (one editable and outdated, one locked) and the relations between them.
// The response is merged twice, each time from a fresh parse of the same
// text, as when a server answers the same request again.
//
// The first byte of an input is a set of switches, the rest the response
// text: bit 0 merges without registering the nodes read, bit 1 runs with the
// schema's special node handling (registered nodes keep their identity and
// read the new element), bit 2 takes relations from the list element only;
// with bit 7 set, the first merge fails at step 1 + bits 3 to 6 of its
// application (counted over all phases), as an internal failure would.
//
// After every merge:
// - success, registering: the graph is whole. Every node is filed under its
//   own key; every node it lists (either side, every relation name) is the
//   node filed under that key (no ghosts), lists it back and is listed once;
//   every relation that is not a retired generation has both ends. And no
//   relation of the response was lost without being counted: each relation
//   element the reader must take (one key, a relation class of the schema, a
//   key no object uses) is in the graph as read, retired by a newer one,
//   deleted by the response, or counted among the relations that could not
//   be connected. Anything else is a success that silently dropped data.
// - success, not registering: nothing registered changed.
// - failure: nothing registered changed.
// A violation aborts with its description, so that the fuzzer reports it.
// When the input is done the container is emptied and released and the
// number of live node components is back where it started.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "../../KDNBase/tests/support/KDNStubGlobal.h"
#include "../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATLiveComponents.h"
#include "CATMetaClass.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

// The session object: hands out the container under test and takes every
// message of the information list.
class KDNPdmGraphFuzzGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  KDNIPdmNodeCont_var m_spPdmNodeCont;
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override {
    if (!pspIPdmNodeCont || !m_spPdmNodeCont) return E_FAIL;
    *pspIPdmNodeCont = m_spPdmNodeCont;
    return S_OK;
  }
  HRESULT AddMessageToInfoListDialog(CATError*, CATBoolean) override { return S_OK; }
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString&) override { return S_OK; }
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString&) override { return S_OK; }
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString&) override { return S_OK; }
};
CATImplementClass(KDNPdmGraphFuzzGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, KDNPdmGraphFuzzGlobal);

namespace {

std::string g_Folder;
std::string g_SchemaPath[2];  // default and special node handling
int g_iCurrentSchema = -1;
KDNPdmGraphFuzzGlobal* g_pGlobal = nullptr;

const char* const kFuzzRelationClasses[] = {"Part BOM", "Part Document"};

// The graph every input starts from.
const char* const kFuzzBaseResponse =
    "<response><function>"
    "<o><a name=\"id\">TOP</a><a name=\"itemtype\">Assembly</a><a name=\"part_number\">PN-1</a>"
    "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnConfigId\">CFG-TOP</v></a></o>"
    "<o><a name=\"id\">P1</a><a name=\"itemtype\">Component</a><a name=\"part_number\">PN-2</a>"
    "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnConfigId\">CFG-P</v></a></o>"
    "<o><a name=\"id\">P0</a><a name=\"itemtype\">Component</a><a name=\"part_number\">PN-2</a>"
    "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnConfigId\">CFG-P</v></a></o>"
    "<o><a name=\"id\">F1</a><a name=\"itemtype\">CATPart</a>"
    "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"CatiaFileName\">f1.CATPart</v>"
    "<v name=\"KdnFileChecksum\">aaa</v><v name=\"KdnIsEditAllowed\">false</v></a></o>"
    "<o><a name=\"id\">F2</a><a name=\"itemtype\">CATPart</a>"
    "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"CatiaFileName\">f2.CATPart</v>"
    "<v name=\"KdnFileChecksum\">bbb</v><v name=\"KdnOutdated\">true</v><v name=\"KdnIsEditAllowed\">true</v></a></o>"
    "<r><a name=\"id\">B1</a><a name=\"itemtype\">Part BOM</a><a name=\"reltype\">Part BOM</a>"
    "<a name=\"source_id\">TOP</a><a name=\"related_id\">P1</a></r>"
    "<r><a name=\"id\">B2</a><a name=\"itemtype\">Part BOM</a><a name=\"reltype\">Part BOM</a>"
    "<a name=\"source_id\">TOP</a><a name=\"related_id\">P0</a></r>"
    "<r><a name=\"id\">D1</a><a name=\"itemtype\">Part Document</a><a name=\"reltype\">Part Document</a>"
    "<a name=\"source_id\">P1</a><a name=\"related_id\">F1</a></r>"
    "<r><a name=\"id\">D2</a><a name=\"itemtype\">Part Document</a><a name=\"reltype\">Part Document</a>"
    "<a name=\"source_id\">TOP</a><a name=\"related_id\">F2</a></r>"
    "</function></response>";

// Drops the error filed under hr, if any.
void FuzzForget(HRESULT hr) {
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) pError->Release();
  }
}

[[noreturn]] void FuzzViolation(const std::string& iWhat) {
  std::fprintf(stderr, "KDNPdmGraphUpdateFuzz: %s\n", iWhat.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string FuzzText(const CATUnicodeString& usText) { return std::string(usText.ConvertToChar()); }

std::string FuzzKeyOf(const CATBaseUnknown_var& spNode) {
  KDNINodeAttributes_var spINodeAttributes(spNode);
  CATUnicodeString usKey;
  if (!spINodeAttributes) return "<no attributes>";
  FuzzForget(spINodeAttributes->GetKey(&usKey));
  return FuzzText(usKey);
}

// The files of the seed's CATIA file objects are open in the session, saved
// into the exchange folder: the outdated check runs to its end for them.
void OpenFuzzDocuments() {
  for (const char* pcName : {"f1.CATPart", "f2.CATPart"}) {
    CATDocument* pDocument = NULL;
    if (FAILED(CATDocumentServices::New("Part", pDocument)) || pDocument == NULL)
      FuzzViolation("cannot make a document");
    const std::string Path = g_Folder + "/" + pcName;
    if (FAILED(CATDocumentServices::SaveAs(*pDocument, Path.c_str()))) FuzzViolation("cannot save " + Path);
  }
}

void WriteFuzzSchema(const std::string& iPath, bool bSpecial) {
  FILE* pFile = std::fopen(iPath.c_str(), "wb");
  if (!pFile) FuzzViolation("cannot write the schema " + iPath);
  std::fprintf(pFile,
               "<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\" displayName=\"D\">"
               "<xmap value=\"%s\"/>"
               "<soapTargetUrl value=\"https://plm.example.com/Innovator/Server/InnovatorServer.aspx\"/>"
               "<externalSoapClientCallPathEnvVar value=\"KDN_TEST_SOAP_CLIENT\"/>"
               "<externalFileClientCallPathEnvVar value=\"KDN_TEST_FILE_CLIENT\"/>"
               "<keyAttribute name=\"id\"/><classAttribute name=\"itemtype\"/>"
               "<relationAttribute name=\"reltype\"/><relationshipAttribute name=\"relationship\"/>"
               "<leftRelationshipAttribute name=\"source_id\"/><rightRelationshipAttribute name=\"related_id\"/>"
               "<leftRelationClassAttribute name=\"source_type\"/>"
               "<rightRelationClassAttribute name=\"related_type\"/>"
               "<form name=\"Login\"><formAttribute name=\"login_name\"/></form><form name=\"PdmSessionConfig\"/>"
               "%s"
               "<partClasses baseClassName=\"Part\">"
               "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
               "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>"
               "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I\"/>"
               "<object name=\"Component\" displayName=\"Component\" icon=\"I\"/>"
               "<object name=\"Document\" displayName=\"Document\" icon=\"I\"/>"
               "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I\"/>"
               "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I\" createAllowed=\"true\" "
               "expandAllowed=\"true\"/>"
               "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I\" createAllowed=\"true\" "
               "expandAllowed=\"true\"/>"
               "</KDNSchema></KDNSchemata>",
               g_Folder.c_str(), bSpecial ? "<specialPdmNodeHandling value=\"true\"/>" : "");
  std::fclose(pFile);
}

// The session's CATIA file classes (the outdated check asks for them).
void StoreFuzzSession() {
  CATUnicodeString usXml(
      "<o type=\"KdnSessionInformation\"><a name=\"CATPartType\">CATPart</a>"
      "<a name=\"CATProductType\">CATProduct</a><a name=\"CATDrawingType\">CATDrawing</a>"
      "<a name=\"catiaPartNumberAttribute\">part_number</a></o>");
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, 0);
  CATIDOMElement_var spRoot;
  if (SUCCEEDED(hr)) hr = spDocument->GetDocumentElement(spRoot);
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(spRoot);
  if (FAILED(hr)) FuzzViolation("the session cannot be stored");
}

// The schema of the handling asked for current (read again only on a change).
void UseFuzzSchema(int iSchema) {
  if (iSchema == g_iCurrentSchema) return;
  GlobalSchemaManager.Empty();
  KDNSchemaUtil::ForgetCurrentSchema(nullptr);
  setenv("KDN_SCHEMA_FILE", g_SchemaPath[iSchema].c_str(), 1);
  KDNSchema* pSchema = nullptr;
  if (FAILED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema))) FuzzViolation("the schema does not load");
  StoreFuzzSession();
  g_iCurrentSchema = iSchema;
}

KDNEPdmNodeContOnPdmNodeCont* FuzzExtension(const KDNIPdmNodeCont_var& spCont) {
  return dynamic_cast<KDNEPdmNodeContOnPdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(spCont));
}

// The node filed under the key (null when none).
CATBaseUnknown_var FuzzRegistered(const KDNIPdmNodeCont_var& spCont, const std::string& iKey) {
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  const HRESULT hr = spCont->GetPdmNodeByKey(iKey.c_str(), &spIPdmNode, &bFound);
  if (FAILED(hr)) FuzzViolation("GetPdmNodeByKey failed for " + iKey);
  return bFound ? CATBaseUnknown_var(spIPdmNode) : CATBaseUnknown_var();
}

// The nodes listed on one side of the node, over every relation name.
CATListValCATBaseUnknown_var FuzzNeighbours(const CATBaseUnknown_var& spNode, bool bRight,
                                            CATListValCATUnicodeString* pNames) {
  KDNINodeRelations_var spINodeRelations(spNode);
  CATListValCATBaseUnknown_var All;
  if (!spINodeRelations) FuzzViolation("a node without relations: " + FuzzKeyOf(spNode));
  CATListValCATUnicodeString Names;
  HRESULT hr = bRight ? spINodeRelations->GetRightRelationNames(&Names, FALSE)
                      : spINodeRelations->GetLeftRelationNames(&Names, FALSE);
  if (FAILED(hr)) FuzzViolation("relation names cannot be read: " + FuzzKeyOf(spNode));
  for (int n = 1; n <= Names.Size(); n++) {
    CATListValCATBaseUnknown_var Nodes;
    const KDNNodesToRetrieve Retrieve = ALL_NODES;
    hr = bRight ? spINodeRelations->GetRightNodeList(Names[n], &Nodes, Retrieve)
                : spINodeRelations->GetLeftNodeList(Names[n], &Nodes, Retrieve);
    if (FAILED(hr)) FuzzViolation("a relation list cannot be read: " + FuzzKeyOf(spNode));
    for (int i = 1; i <= Nodes.Size(); i++) {
      All.Append(Nodes[i]);
      if (pNames) pNames->Append(Names[n]);
    }
  }
  return All;
}

// Every registered node with the identity and keys of its neighbours, as
// one text: what "unchanged" compares.
std::string FuzzSnapshot(const KDNIPdmNodeCont_var& spCont) {
  CATListValCATBaseUnknown_var All;
  if (FAILED(spCont->GetAllPdmNodes(&All))) FuzzViolation("GetAllPdmNodes failed");
  std::set<std::string> Lines;
  for (int i = 1; i <= All.Size(); i++) {
    char Id[32];
    std::snprintf(Id, sizeof Id, "%p", static_cast<void*>(static_cast<CATBaseUnknown*>(All[i])));
    std::string Line = FuzzKeyOf(All[i]) + "@" + Id;
    if (FuzzExtension(spCont)->IsRetiredGeneration(FuzzKeyOf(All[i]).c_str())) Line += " retired";
    for (bool bRight : {false, true}) {
      CATListValCATUnicodeString Names;
      CATListValCATBaseUnknown_var Nodes = FuzzNeighbours(All[i], bRight, &Names);
      Line += bRight ? " R[" : " L[";
      for (int j = 1; j <= Nodes.Size(); j++) Line += FuzzText(Names[j]) + ":" + FuzzKeyOf(Nodes[j]) + ",";
      Line += "]";
    }
    Lines.insert(Line);
  }
  std::string Text;
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text;
}

// The graph's invariants (see the top of the file).
void CheckFuzzGraph(const KDNIPdmNodeCont_var& spCont, const char* pWhen) {
  KDNEPdmNodeContOnPdmNodeCont* pExt = FuzzExtension(spCont);
  CATListValCATBaseUnknown_var All;
  if (FAILED(spCont->GetAllPdmNodes(&All))) FuzzViolation("GetAllPdmNodes failed");
  for (int i = 1; i <= All.Size(); i++) {
    const std::string Key = FuzzKeyOf(All[i]);
    const std::string Where = std::string(pWhen) + ", node " + Key + ": ";
    if (FuzzRegistered(spCont, Key) != All[i]) FuzzViolation(Where + "not the node filed under its key");
    for (bool bRight : {false, true}) {
      CATListValCATUnicodeString Names;
      CATListValCATBaseUnknown_var Nodes = FuzzNeighbours(All[i], bRight, &Names);
      for (int j = 1; j <= Nodes.Size(); j++) {
        const std::string Other = FuzzKeyOf(Nodes[j]);
        if (FuzzRegistered(spCont, Other) != Nodes[j])
          FuzzViolation(Where + "lists " + Other + ", which is not the node filed under that key (a ghost)");
        for (int k = 1; k < j; k++)
          if (Nodes[k] == Nodes[j]) FuzzViolation(Where + "lists " + Other + " twice");
        KDNINodeRelations_var spOther(Nodes[j]);
        CATBoolean bBack = FALSE;
        HRESULT hr = bRight ? spOther->LeftNodeExists(Names[j], All[i], &bBack)
                            : spOther->RightNodeExists(Names[j], All[i], &bBack);
        FuzzForget(hr);
        if (!bBack) FuzzViolation(Where + "lists " + Other + ", which does not list it back");
      }
    }
    KDNIPdmRelNode_var spRel(All[i]);
    if (!spRel || pExt->IsRetiredGeneration(Key.c_str())) continue;
    KDNIPdmObjNode_var spLeft, spRight;
    FuzzForget(spRel->GetLeftObject(&spLeft));
    FuzzForget(spRel->GetRightObject(&spRight));
    if (!spLeft || !spRight) FuzzViolation(Where + "a relation without both ends");
  }
}

// The text of every element found, one per key element (all of them).
std::set<std::string> FuzzKeysOf(const CATListValCATBaseUnknown_var& Elements) {
  std::set<std::string> Keys;
  for (int i = 1; i <= Elements.Size(); i++) {
    CATListValCATBaseUnknown_var KeyElements;
    HRESULT hr = KDNXmlUtil::GetElements(CATIDOMElement_var(Elements[i]), "a", "name", "id", &KeyElements);
    FuzzForget(hr);
    for (int k = 1; SUCCEEDED(hr) && k <= KeyElements.Size(); k++) {
      CATUnicodeString usKey;
      const HRESULT hrKey = KDNXmlUtil::GetCharData(CATIDOMNode_var(KeyElements[k]), &usKey, 1);
      FuzzForget(hrKey);
      if (SUCCEEDED(hrKey)) Keys.insert(FuzzText(usKey));
    }
  }
  return Keys;
}

// The char data of every element of the kind below the root.
std::set<std::string> FuzzTextsOf(const CATIDOMElement_var& spRoot, const char* pKind) {
  std::set<std::string> Texts;
  CATListValCATBaseUnknown_var Elements;
  HRESULT hr = KDNXmlUtil::GetXmlElementList(pKind, spRoot, FALSE, &Elements, "");
  FuzzForget(hr);
  for (int i = 1; SUCCEEDED(hr) && i <= Elements.Size(); i++) {
    CATUnicodeString usText;
    const HRESULT hrText = KDNXmlUtil::GetCharData(CATIDOMNode_var(Elements[i]), &usText, 1);
    FuzzForget(hrText);
    if (SUCCEEDED(hrText)) Texts.insert(FuzzText(usText));
  }
  return Texts;
}

// The keys of the relations the reader must take from the document: one
// key element, one class element naming a relation class of the schema,
// and a key that no object of the document or of the graph uses.
std::set<std::string> FuzzRelationsToTake(const KDNIPdmNodeCont_var& spCont, const CATIDOMElement_var& spRoot,
                                          CATBoolean bRelationsInListOnly) {
  std::set<std::string> Keys;
  CATListValCATBaseUnknown_var Objects, Relations;
  HRESULT hr = KDNXmlUtil::GetXmlElementList("o", spRoot, FALSE, &Objects, "");
  FuzzForget(hr);
  const std::set<std::string> ObjectKeys = FuzzKeysOf(Objects);
  hr = KDNXmlUtil::GetXmlElementList("r", spRoot, bRelationsInListOnly, &Relations, "function");
  FuzzForget(hr);
  if (FAILED(hr)) return Keys;
  for (int i = 1; i <= Relations.Size(); i++) {
    CATIDOMElement_var spElement(Relations[i]);
    CATListValCATBaseUnknown_var KeyElements;
    hr = KDNXmlUtil::GetElements(spElement, "a", "name", "id", &KeyElements);
    FuzzForget(hr);
    if (FAILED(hr) || KeyElements.Size() != 1) continue;
    CATUnicodeString usKey, usClass;
    hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(KeyElements[1]), &usKey, 1);
    FuzzForget(hr);
    if (FAILED(hr) || usKey.GetLengthInChar() == 0) continue;
    CATIDOMElement_var spClass;
    hr = KDNXmlUtil::GetSingleAttributeElement(spElement, "itemtype", &spClass);
    FuzzForget(hr);
    if (FAILED(hr)) continue;
    hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(spClass), &usClass, 1);
    FuzzForget(hr);
    if (FAILED(hr)) continue;
    bool bRelationClass = false;
    for (const char* pClass : kFuzzRelationClasses) bRelationClass = bRelationClass || usClass == pClass;
    const std::string Key = FuzzText(usKey);
    if (!bRelationClass || ObjectKeys.count(Key)) continue;
    CATBaseUnknown_var spBefore = FuzzRegistered(spCont, Key);
    if (!!spBefore && !!KDNIPdmObjNode_var(spBefore)) continue;
    Keys.insert(Key);
  }
  return Keys;
}

// No relation the reader had to take is gone without being counted.
void CheckFuzzNothingLost(const KDNIPdmNodeCont_var& spCont, const std::set<std::string>& iToTake,
                          const CATIDOMElement_var& spRoot, const CATListValCATBaseUnknown_var& Read) {
  KDNEPdmNodeContOnPdmNodeCont* pExt = FuzzExtension(spCont);
  const std::set<std::string> RelationsDeleted = FuzzTextsOf(spRoot, "relationToDelete");
  const bool bObjectsDeleted = !FuzzTextsOf(spRoot, "objectToDelete").empty();
  int iLost = 0;
  std::string Lost;
  for (const std::string& Key : iToTake) {
    const CATBaseUnknown_var spRegistered = FuzzRegistered(spCont, Key);
    bool bInGraph = false;
    for (int i = 1; i <= Read.Size() && !bInGraph; i++)
      bInGraph = FuzzKeyOf(Read[i]) == Key && Read[i] == spRegistered;
    if (bInGraph || pExt->IsRetiredGeneration(Key.c_str()) || RelationsDeleted.count(Key)) continue;
    // An end deleted by the response takes the relation along.
    if (bObjectsDeleted && !KDNIPdmRelNode_var(spRegistered)) continue;
    iLost++;
    Lost += " " + Key;
  }
  if (iLost > pExt->GetLastUnconnectedRelationCount())
    FuzzViolation("success with relations lost:" + Lost + " (" + std::to_string(iLost) + " lost, " +
                  std::to_string(pExt->GetLastUnconnectedRelationCount()) + " counted)");
}

// One merge of the text into the container, with its checks.
void FuzzMerge(const KDNIPdmNodeCont_var& spCont, const std::string& iText, CATBoolean bRegister,
               CATBoolean bRelationsInListOnly, const char* pWhen) {
  CATUnicodeString usXml(iText.c_str(), static_cast<int>(iText.size()));
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, 0);
  FuzzForget(hr);
  if (FAILED(hr) || !spDocument) return;
  CATIDOMElement_var spRoot;
  hr = spDocument->GetDocumentElement(spRoot);
  FuzzForget(hr);
  if (FAILED(hr) || !spRoot) return;

  const std::string Before = FuzzSnapshot(spCont);
  const std::set<std::string> ToTake = FuzzRelationsToTake(spCont, spRoot, bRelationsInListOnly);
  CATListValCATBaseUnknown_var Objects, Relations;
  hr = spCont->UpdatePdmGraph(spRoot, &Objects, &Relations, "function", bRelationsInListOnly, bRegister);
  FuzzForget(hr);
  if (FAILED(hr) || !bRegister) {
    if (FuzzSnapshot(spCont) != Before)
      FuzzViolation(std::string(pWhen) + (FAILED(hr) ? ": a failed update changed the graph"
                                                     : ": an update without registration changed the graph"));
    return;
  }
  CheckFuzzGraph(spCont, pWhen);
  CheckFuzzNothingLost(spCont, ToTake, spRoot, Relations);
}

// The step of the application at which the next merge fails (0: none).
int g_iFuzzFailAtStep = 0;
int g_iFuzzStepsTaken = 0;
HRESULT FuzzApplyStep(const char*, int) {
  return ++g_iFuzzStepsTaken == g_iFuzzFailAtStep ? E_FAIL : S_OK;
}

int FuzzLiveNodes() { return CATGetLiveComponents("KDNPdmObjNode") + CATGetLiveComponents("KDNPdmRelNode"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient", 1);
  setenv("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient", 1);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX",
                             "KDN_EXTERNAL_EXEC", "CATDLLPath"})
    unsetenv(pcName);
  // Tracing on, into nowhere.
  setenv("KDN_DEBUG", "ON", 1);
  std::cout.rdbuf(nullptr);

  const char* pcTmp = std::getenv("TMPDIR");
  g_Folder = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/KDNPdmGraphUpdateFuzz-" + std::to_string(getpid());
  std::filesystem::create_directories(g_Folder);
  for (int i = 0; i < 2; i++) {
    g_SchemaPath[i] = g_Folder + (i ? "/KDNSchemaSpecial.xml" : "/KDNSchema.xml");
    WriteFuzzSchema(g_SchemaPath[i], i == 1);
  }
  UseFuzzSchema(0);
  g_pGlobal = new KDNPdmGraphFuzzGlobal();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(g_pGlobal);
  OpenFuzzDocuments();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_Folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  if (iSize == 0) return 0;
  const uint8_t Switches = pData[0];
  const CATBoolean bRegister = (Switches & 1) ? FALSE : TRUE;
  const CATBoolean bRelationsInListOnly = (Switches & 4) ? TRUE : FALSE;
  // Zero bytes included: the parser must refuse them itself.
  const std::string Text(reinterpret_cast<const char*>(pData) + 1, iSize - 1);
  UseFuzzSchema((Switches & 2) ? 1 : 0);

  const int iLiveAtStart = FuzzLiveNodes();
  {
    KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
    if (FAILED(::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                         reinterpret_cast<void**>(&pIPdmNodeCont))) ||
        !pIPdmNodeCont)
      FuzzViolation("the container cannot be made");
    KDNIPdmNodeCont_var spCont(pIPdmNodeCont);
    pIPdmNodeCont->Release();
    g_pGlobal->m_spPdmNodeCont = spCont;

    CATUnicodeString usBase(kFuzzBaseResponse);
    CATIDOMDocument_var spBase;
    CATIDOMElement_var spBaseRoot;
    if (FAILED(KDNXmlUtil::GetDomDocumentFromXmlString(&usBase, &spBase, 0)) ||
        FAILED(spBase->GetDocumentElement(spBaseRoot)) ||
        FAILED(spCont->UpdatePdmGraph(spBaseRoot, nullptr, nullptr, "function", FALSE, TRUE)))
      FuzzViolation("the starting graph cannot be merged");
    CheckFuzzGraph(spCont, "starting graph");

    g_iFuzzFailAtStep = (Switches & 0x80) ? ((Switches >> 3) & 0x0F) + 1 : 0;
    g_iFuzzStepsTaken = 0;
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(g_iFuzzFailAtStep > 0 ? &FuzzApplyStep : nullptr);
    FuzzMerge(spCont, Text, bRegister, bRelationsInListOnly, "first merge");
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(nullptr);
    FuzzMerge(spCont, Text, bRegister, bRelationsInListOnly, "second merge");

    if (FAILED(spCont->Cleanup())) FuzzViolation("Cleanup failed");
    g_pGlobal->m_spPdmNodeCont = NULL_var;
  }
  if (FuzzLiveNodes() != iLiveAtStart)
    FuzzViolation("node components left alive: " + std::to_string(FuzzLiveNodes() - iLiveAtStart));
  // Each input starts without any error left from the one before.
  CATError::CATCleanLastError();
  return 0;
}
