#ifndef KDNPsnNodeTestFixture_h
#define KDNPsnNodeTestFixture_h
// Shared fixture of the product node data tests (every test file of this
// program may use it; additions keep what is here working).
//
// What it offers (namespace kdn_psn_fixture):
// - class PsnNodeTest (gtest fixture, a KDNGlobVarsTest): every test starts
//   and ends with the process state at load, the minimal schema current
//   (m_SchemaXml; InstallSchema() after changing it), no PDM session, an
//   empty load registry, trace output captured (StartTracing("ON3"),
//   Output()), batch mode (no application frame), and no document in the
//   session.
//     StoreSession({{"UseArchives", "true"}})  PDM session attributes as the
//                                              server sends them at login
//     UseBehaviors(xml)     a "catiaNodeBehaviorDefinitions" element (its
//                           children given as text, attributes of the
//                           element in iElementAttrs) made current
//     UseLegacyEmbeddedInstances(true|false)   the session setting
//                           "supportLegacyEmbeddedInstances"
//     UsePdmClasses()       the PDM classes of the model tests' schema
//                           (KDNModelPdmTestSupport.h: part classes
//                           "Assembly", "Component", relations "Part BOM",
//                           "Part Document"), so that server XML read into
//                           the global container makes nodes
//     ReadIntoGlobalContainer(body)   objects and relations as a response's
//                           function element holds them, read into the
//                           session's PDM node container
//     GlobalPdmNode(key)    a node of that container (test failure if none)
//     UseFileSession(extra) a BOM session with the CATIA file classes ("CAD
//                           Part" among them) and extra schema text
//     LinkFile(name, more)  PART-A's CATIA file object "F-<name>" (KdnInfo
//                           entries in more) linked as a load links it
//     BuildStructure()      writes and opens the structure below
//     Interactive()         an application frame and a window showing the
//                           assembly (CSO and HSO of its editor usable)
//     Psn(product)          the product's KDNIPsnNode (test failure if none)
//     m_S                   the products and documents of the structure
//     Folder()              the folder of the structure's files
// - The structure, read from files of the folder (the files' names in
//   brackets); instance names as written, part numbers in capitals:
//     ASM (ASM.CATProduct)                       m_S.spRoot, m_S.pAsmDoc
//       PartA.1 -> PART-A (PART-A.CATPart)       m_S.spPartA1, m_S.spPartARef
//       PartA.2 -> PART-A                        m_S.spPartA2
//       Sub.1   -> SUB (SUB.CATProduct)          m_S.spSub1, m_S.spSubRef
//         PartB.1 -> PART-B (PART-B.CATPart)     m_S.spPartB1, m_S.spPartBRef
//       Fix.1   -> FIX-7, a component defined    m_S.spFix1, m_S.spFixRef
//                  inside ASM.CATProduct (embedded)
//         Screw.1 -> PART-S (PART-S.CATPart)     m_S.spScrew1
//       Missing.1 -> missing.CATPart (no such file: a broken link)
//                                                m_S.spMissing1
//   PartB.1 and Screw.1 are taken as the root sees them: the occurrences
//   below the instances Sub.1 and Fix.1 (the product structure gives an
//   instance seen below an instance as an object of its own, whose father is
//   that instance): the father of PartB.1 is Sub.1, the father of Screw.1 is
//   Fix.1; their instance data are those of the instances SUB and FIX-7
//   hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestRootProduct.h"

namespace kdn_psn_fixture {

// The products and documents of the fixture's structure.
struct PsnStructure {
  CATDocument* pAsmDoc = nullptr;
  CATDocument* pSubDoc = nullptr;
  CATDocument* pPartADoc = nullptr;
  CATDocument* pPartBDoc = nullptr;
  CATDocument* pPartSDoc = nullptr;
  CATIProduct_var spRoot;      // ASM
  CATIProduct_var spPartA1;    // PartA.1
  CATIProduct_var spPartA2;    // PartA.2
  CATIProduct_var spPartARef;  // PART-A
  CATIProduct_var spSub1;      // Sub.1
  CATIProduct_var spSubRef;    // SUB
  CATIProduct_var spPartB1;    // PartB.1 (below Sub.1)
  CATIProduct_var spPartBRef;  // PART-B
  CATIProduct_var spFix1;      // Fix.1 (embedded component)
  CATIProduct_var spFixRef;    // FIX-7
  CATIProduct_var spScrew1;    // Screw.1 (below Fix.1)
  CATIProduct_var spMissing1;  // Missing.1 (broken link)
};

inline CATIProduct_var PsnRootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }

// The direct child of iFather's reference with that instance name (null when
// there is none).
inline CATIProduct_var PsnChildNamed(const CATIProduct_var& iFather, const char* iInstanceName) {
  return KDNTestChildNamed(iFather, iInstanceName);
}

// A BOM session with the CATIA file classes of parts, assemblies and
// drawings.
inline KDNSessionAttrs PsnFileSession() {
  return {{"UseBomPartStructure", "true"},
          {"CatiaFileType", "CAD"},
          {"CATPartType", "CAD Part"},
          {"CATPartCheckInOutFormat", "Native CATPart"},
          {"CATProductType", "CAD Assembly"},
          {"CATProductCheckInOutFormat", "Native CATProduct"},
          {"CATDrawingType", "CAD Drawing"},
          {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
          {"CatiaDocStructRelType", "CAD Structure"}};
}

class PsnNodeTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    ResetSessionState();
  }

  void TearDown() override {
    m_S = PsnStructure();
    CATApplicationFrame::DeleteFrame();
    Delete_Session("psn-node-test");
    ResetSessionState();
    KDNGlobVarsTest::TearDown();
  }

  static void ResetSessionState() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    g_KDNLoadManager.CleanAllHashtables();
  }

  // PDM session attributes as the server's session element carries them.
  static void StoreSession(const KDNSessionAttrs& iAttrs) { ASSERT_EQ(S_OK, KDNStoreSession(iAttrs)); }

  // Makes the behaviour definitions current: iBehaviors are the
  // "catiaNodeBehavior" elements as text, iElementAttrs the attributes of the
  // enclosing element (e.g. "ignoreLeafComponents=\"true\"").
  void UseBehaviors(const std::string& iBehaviors, const std::string& iElementAttrs = "") {
    m_SchemaXml.Add("<catiaNodeBehaviorDefinitions " + iElementAttrs + ">" + iBehaviors +
                    "</catiaNodeBehaviorDefinitions>");
    InstallSchema();
    KDNGlobVarsUtil::ReleaseProcessState();
  }

  // The session setting "supportLegacyEmbeddedInstances".
  void UseLegacyEmbeddedInstances(bool iSupported) {
    m_SchemaXml.Replace(kSessionSettings, std::string("<sessionSettings><supportLegacyEmbeddedInstances value=\"") +
                                              (iSupported ? "true" : "false") + "\"/></sessionSettings>");
    InstallSchema();
  }

  void UsePdmClasses() {
    m_SchemaXml
        .Add(
            "<partClasses baseClassName=\"Part\">"
            "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
            "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
            "</partClasses>")
        .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>")
        .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\"/>")
        .Add("<object name=\"Document\" displayName=\"Document\" icon=\"I_KdnDocument\"/>")
        .Add(
            "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
            "expandAllowed=\"true\"/>")
        .Add(
            "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnPartDoc\" "
            "createAllowed=\"true\" expandAllowed=\"true\"/>");
    InstallSchema();
  }

  static void ReadIntoGlobalContainer(const std::string& iBody) {
    KDNIPdmNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    ASSERT_TRUE(!!spCont);
    CATIDOMElement_var spRoot =
        kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    ASSERT_EQ(S_OK, spCont->UpdatePdmGraph(spRoot, NULL, NULL, "function", FALSE, TRUE));
  }

  static KDNIPdmNode_var GlobalPdmNode(const char* iKey) {
    KDNIPdmNodeCont_var spCont;
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    if (!!spCont) EXPECT_EQ(S_OK, spCont->GetPdmNodeByKey(iKey, &spNode, &bFound));
    EXPECT_TRUE(bFound && !!spNode) << iKey;
    return spNode;
  }

  // A BOM session with the CATIA file classes, and extra schema text.
  void UseFileSession(const std::string& iSchemaExtra, bool bWithPdmClasses = false) {
    if (bWithPdmClasses)
      UsePdmClasses();
    else
      m_SchemaXml.Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\"/>");
    m_SchemaXml.Add("<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_KdnDocument\"/>");
    if (!iSchemaExtra.empty()) m_SchemaXml.Add(iSchemaExtra);
    InstallSchema();
    StoreSession(PsnFileSession());
  }
  // PART-A's CATIA file object "F-<file name>" with the file name PDM
  // records and further KdnInfo entries, linked as a load links it.
  void LinkFile(const std::string& iPdmFileName, const std::string& iMoreInfo = "",
                const std::string& iClass = "CAD Part") {
    const std::string Key = "F-" + iPdmFileName;
    ReadIntoGlobalContainer("<o><a name=\"id\">" + Key + "</a><a name=\"itemtype\">" + iClass + "</a>"
                            "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                            "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">PART-A</v>"
                            "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) + "\">" +
                            iPdmFileName + "</v><v name=\"KdnVersion\">1</v>"
                            "<v name=\"KdnPdmFileObjInfo\">PART-A/CAD Part</v>" + iMoreInfo + "</a></o>");
    g_KDNLoadManager.CleanAllHashtables();
    const HRESULT hrLink =
        g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode(Key.c_str()), nullptr, "PART-A", KDNIPdmNode_var(), nullptr);
    ASSERT_EQ(S_OK, hrLink) << kdn_test::ErrorParameter(hrLink, 1);
  }
  std::filesystem::path Folder() const { return m_Folder / "structure"; }

  // Writes the structure's files and opens the assembly (which opens the
  // rest); fills m_S.
  void BuildStructure() {
    std::filesystem::create_directories(Folder());
    WriteDoc("PART-A.CATPart", "CATPart", "product\t1\tPART-A\n");
    WriteDoc("PART-B.CATPart", "CATPart", "product\t1\tPART-B\n");
    WriteDoc("PART-S.CATPart", "CATPart", "product\t1\tPART-S\n");
    WriteDoc("SUB.CATProduct", "CATProduct",
             "product\t1\tSUB\n"
             "instance\t1\tPartB.1\tfile\tPART-B.CATPart\t\n");
    WriteDoc("ASM.CATProduct", "CATProduct",
             "product\t1\tASM\n"
             "product\t2\tFIX-7\n"
             "instance\t1\tPartA.1\tfile\tPART-A.CATPart\t\n"
             "instance\t1\tPartA.2\tfile\tPART-A.CATPart\t\n"
             "instance\t1\tSub.1\tfile\tSUB.CATProduct\t\n"
             "instance\t1\tFix.1\tembedded\t2\t\n"
             "instance\t2\tScrew.1\tfile\tPART-S.CATPart\t\n"
             "instance\t1\tMissing.1\tfile\tmissing.CATPart\t\n");
    ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "ASM.CATProduct").string().c_str(), m_S.pAsmDoc));
    ASSERT_TRUE(m_S.pAsmDoc != nullptr);
    m_S.pSubDoc = InSession("SUB.CATProduct");
    m_S.pPartADoc = InSession("PART-A.CATPart");
    m_S.pPartBDoc = InSession("PART-B.CATPart");
    m_S.pPartSDoc = InSession("PART-S.CATPart");
    m_S.spRoot = PsnRootOf(m_S.pAsmDoc);
    m_S.spPartA1 = PsnChildNamed(m_S.spRoot, "PartA.1");
    m_S.spPartA2 = PsnChildNamed(m_S.spRoot, "PartA.2");
    m_S.spSub1 = PsnChildNamed(m_S.spRoot, "Sub.1");
    m_S.spFix1 = PsnChildNamed(m_S.spRoot, "Fix.1");
    m_S.spMissing1 = PsnChildNamed(m_S.spRoot, "Missing.1");
    ASSERT_TRUE(!!m_S.spPartA1 && !!m_S.spPartA2 && !!m_S.spSub1 && !!m_S.spFix1 && !!m_S.spMissing1);
    m_S.spPartARef = m_S.spPartA1->GetReferenceProduct();
    m_S.spSubRef = m_S.spSub1->GetReferenceProduct();
    m_S.spFixRef = m_S.spFix1->GetReferenceProduct();
    m_S.spPartB1 = PsnChildNamed(m_S.spSub1, "PartB.1");
    m_S.spScrew1 = PsnChildNamed(m_S.spFix1, "Screw.1");
    ASSERT_TRUE(!!m_S.spPartB1 && !!m_S.spScrew1);
    m_S.spPartBRef = m_S.spPartB1->GetReferenceProduct();
    ASSERT_TRUE(!m_S.spMissing1->GetReferenceProduct());
  }

  // An application frame and a window on the assembly's document.
  void Interactive() {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    ASSERT_TRUE(m_S.pAsmDoc != nullptr) << "BuildStructure first";
    const CATIEditor_var spIEditor(m_S.pAsmDoc);
    ASSERT_TRUE(!!spIEditor);
    ASSERT_TRUE(spIEditor->GetEditor()->CreateDefaultWindow() != nullptr);
  }

  static KDNIPsnNode_var Psn(const CATIProduct_var& iProduct) {
    KDNIPsnNode_var spPsn(iProduct);
    EXPECT_TRUE(!!spPsn) << "no product node data";
    return spPsn;
  }

  PsnStructure m_S;

 private:
  void WriteDoc(const std::string& iName, const std::string& iType, const std::string& iContent) const {
    std::ofstream(Folder() / iName, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                      << iContent << "end\n";
  }
  CATDocument* InSession(const std::string& iName) const {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession((Folder() / iName).string().c_str(), pDocument)) << iName;
    return pDocument;
  }
};

}  // namespace kdn_psn_fixture

#endif
