// Filling the sync-BOM child dialog of one parent product with 1,000, 5,000
// and 50,000 children through the real PDM peer program (run in this
// process, answering from its canned responses): half of them CATIA
// children mapped onto a BOM line of the parent's part, half BOM lines
// without CATIA child whose fate is not decided, so that the fill asks the
// server for their CAD documents (the session names the was-CAD-in-structure
// method; the parts have none, so the method is never called). Timed: the
// dialog's Build (the first fill, one request) and a refill (what an action
// dialog does after every change; no request, the answers are kept).
// Baselines, measured in the same run: for the fill, one request of the same
// kind through the same peer for one part and, for every line, its part and
// BOM relation looked up in the session's container, their descriptions
// made and eight cells written into a new multi-column list; for the
// refill, the same lines written again into that list, emptied first. After the runs the program
// prints each time, the requests each fill made, the growth between the
// sizes and the goal: the fill's growth at most 1.5 times the baseline's.
// Nothing here is a test: the figures are printed, never judged.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgMultiList.h"
#include "CATDlgUtility.h"
#include "CATIDOMDocument.h"
#include "KDNBenchBomSession.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNCommUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmPeer.h"
#include "KDNSyncBomChildDialog.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "PsnToBom.h"

namespace {

const long kChildDialogSizes[] = {1000, 5000, 50000};

std::string g_ChildDialogFolder;
KDNIPdmNodeCont_var g_spChildDialogCont;

std::string ChildDialogPeerFolder() { return g_ChildDialogFolder + "/peer"; }

// The PDM peer run on a thread of this process in place of the SOAP client.
class ChildDialogBenchPeer : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    KDNPdmPeer::RunOptions Options;
    Options.peerFolder = ChildDialogPeerFolder();
    Options.endRequested = [&iEnd] { return iEnd.load(); };
    return static_cast<unsigned long>(KDNPdmPeer::Run(iArguments, Options));
  }
};
ChildDialogBenchPeer g_ChildDialogPeer;

bool ChildDialogWrite(const std::string& iPath, const std::string& iText) {
  std::ofstream Out(iPath, std::ios::binary | std::ios::trunc);
  Out << iText;
  return static_cast<bool>(Out);
}

std::string ChildDialogObject(const std::string& iKey, const char* iClass) {
  return "<o>" + KDNBenchAttr("id", iKey) + KDNBenchAttr("itemtype", iClass) + KDNBenchAttr("item_number", iKey) +
         "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnIsEditAllowed\">true</v></a></o>\n";
}

// The parent part PA and its N BOM lines R-i to the parts P-i, read into the
// session's container.
bool ChildDialogGraph(long N) {
  std::string Text = "<response><function name=\"multiExpand\">" + ChildDialogObject("PA", "Assembly");
  for (long i = 0; i < N; i++) Text += ChildDialogObject("P-" + std::to_string(i), "Component");
  for (long i = 0; i < N; i++)
    Text += "<r>" + KDNBenchAttr("id", "R-" + std::to_string(i)) + KDNBenchAttr("reltype", "Part BOM") +
            KDNBenchAttr("itemtype", "Part BOM") + KDNBenchAttr("source_id", "PA") +
            KDNBenchAttr("related_id", "P-" + std::to_string(i)) + KDNBenchAttr("Left", "PA") +
            KDNBenchAttr("Right", "P-" + std::to_string(i)) + "</r>\n";
  const CATIDOMDocument_var spDocument = KDNBenchParse(Text + "</function></response>");
  CATListValCATBaseUnknown_var Relations;
  HRESULT hr = g_spChildDialogCont->UpdatePdmGraph(spDocument, nullptr, &Relations, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || Relations.Size() != N)
    std::fprintf(stderr, "read: 0x%lx, %d relations\n", static_cast<unsigned long>(hr), Relations.Size());
  return SUCCEEDED(hr) && Relations.Size() == N;
}

KDNIPdmNode_var ChildDialogNode(const std::string& iKey) {
  KDNIPdmNode_var spNode;
  CATBoolean bFound = FALSE;
  KDNErrorUtil::ForgetError(g_spChildDialogCont->GetPdmNodeByKey(iKey.c_str(), &spNode, &bFound));
  return spNode;
}

// The record of the parent: every BOM line fetched, the first half mapped by
// a CATIA child each.
PsnToBom* ChildDialogRecord(long N) {
  CATListValCATUnicodeString PartKeys;
  PartKeys.Append("PA");
  PsnToBom* pRecord = new PsnToBom(CATIProduct_var(), PartKeys);
  pRecord->SetPartPdmKey("PA");
  for (long i = 0; i < N; i++) {
    const std::string Key = std::to_string(i);
    pRecord->AddPartBomChildNode(KDNIPdmObjNode_var(ChildDialogNode("P-" + Key)),
                                 KDNIPdmRelNode_var(ChildDialogNode("R-" + Key)));
    if (i < N / 2)
      KDNErrorUtil::ForgetError(pRecord->AddMappedChild(("Part" + Key + ".CATPart").c_str(),
                                                        ("Part" + Key + ".1").c_str(), CATIProduct_var(),
                                                        ("P-" + Key).c_str(), ("R-" + Key).c_str()));
  }
  pRecord->SetBomPartExpanded(1);
  return pRecord;
}

// The ends the dialogs asked for carried out.
void ChildDialogSettle() {
  if (CATApplication* pApplication = CATApplication::MainApplication()) pApplication->RunUntilIdle();
}

double ChildDialogSeconds(std::chrono::steady_clock::time_point iStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iStart).count();
}

struct ChildDialogFigures {
  double dBuild = -1, dRefill = -1, dBaseline = -1, dRefillBaseline = -1;
  int iBuildRequests = -1, iRefillRequests = -1, iLines = -1;
};

// One fill of a new dialog and one refill, and the baseline.
ChildDialogFigures ChildDialogRun(PsnToBom* pRecord, long N) {
  ChildDialogFigures F;
  KDNSyncBomChildDialog* pDialog = new KDNSyncBomChildDialog(pRecord, nullptr);
  auto Start = std::chrono::steady_clock::now();
  HRESULT hr = pDialog->Build();
  F.dBuild = ChildDialogSeconds(Start);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr)) {
    F.iBuildRequests = pDialog->GetServerRequestCount();
    Start = std::chrono::steady_clock::now();
    hr = pDialog->FillChildList();
    F.dRefill = ChildDialogSeconds(Start);
    KDNErrorUtil::ForgetError(hr);
    F.iRefillRequests = pDialog->GetServerRequestCount() - F.iBuildRequests;
    F.iLines = pDialog->GetChildrenList()->GetLineCount();
  }
  pDialog->EndWithoutRefresh();
  ChildDialogSettle();

  // The baselines. For the fill: one request for one part through the same
  // peer, and the lines' look-ups, descriptions and cells in a new list. For
  // the refill: the same lines written again into that list, emptied first.
  KDNICommunicationServices_var spComm;
  CATListValCATBaseUnknown_var Parts;
  Parts.Append(CATBaseUnknown_var(ChildDialogNode("P-0")));
  CATIDOMDocument_var spAnswer;
  CATDlgMultiList* pList = new CATDlgMultiList(nullptr, "Baseline", 0);
  CATUnicodeString Titles[8];
  pList->SetColumnTitles(8, Titles);
  auto Lines = [&]() {
    for (long i = 0; i < N; i++) {
      const std::string Key = std::to_string(i);
      CATUnicodeString usPart, usRelation;
      const KDNIPdmNode_var spPart = ChildDialogNode("P-" + Key), spRelation = ChildDialogNode("R-" + Key);
      if (!!spPart) KDNErrorUtil::ForgetError(spPart->GetDescriptionString(&usPart, 0));
      if (!!spRelation) KDNErrorUtil::ForgetError(spRelation->GetDescriptionString(&usRelation, 0));
      for (int c = 0; c < 6; c++) pList->SetColumnItem(c, usPart, -1, CATDlgDataAdd);
      pList->SetColumnItem(6, usRelation, -1, CATDlgDataAdd);
      pList->SetColumnItem(7, usPart, -1, CATDlgDataAdd);
    }
  };
  Start = std::chrono::steady_clock::now();
  if (SUCCEEDED(KDNCommUtil::GetCommComponent(&spComm)) && !!spComm)
    KDNErrorUtil::ForgetError(spComm->SyncForBomGetCadsForPartSet(Parts, &spAnswer));
  Lines();
  F.dBaseline = ChildDialogSeconds(Start);
  Start = std::chrono::steady_clock::now();
  pList->ClearLine(-1);
  Lines();
  F.dRefillBaseline = ChildDialogSeconds(Start);
  pList->RequestDelayedDestruction();
  ChildDialogSettle();
  return F;
}

bool SetUpChildDialogBench() {
  std::string Template = KDNBenchTempRoot() + "/kdn-childdialog-bench-XXXXXX";
  if (!::mkdtemp(Template.data())) return false;
  g_ChildDialogFolder = Template;
  std::error_code Error;
  for (const char* pcName : {"peer/responses", "peer/files", "xmap"})
    std::filesystem::create_directories(g_ChildDialogFolder + "/" + pcName, Error);
  for (const char* pcName : {"KdnSoapClient", "KdnFileClient"}) {
    const std::string Path = g_ChildDialogFolder + "/" + pcName;
    ChildDialogWrite(Path, "");
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, Error);
  }
  setenv(KDNPdmPeer::PeerFolderVariable, ChildDialogPeerFolder().c_str(), 1);
  // The parts asked about have no CAD documents.
  ChildDialogWrite(ChildDialogPeerFolder() + "/responses/SyncForBomGetCadsForPartSet.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                   "name=\"syncForBomGetCadsForPartSet\"></function></response>\n");
  KDNSystemCallTestAccess::Install(&g_ChildDialogPeer);
  const std::string Schema = g_ChildDialogFolder + "/KDNSchema.xml";
  ChildDialogWrite(Schema,
                   KDNBenchSchemaText(g_ChildDialogFolder + "/xmap", "<sessionSettings></sessionSettings>",
                                      "<partClasses baseClassName=\"Part\">"
                                      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                                      "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>"
                                      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
                                      "<object name=\"Component\" displayName=\"Component\" icon=\"I_C\"/>"
                                      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" "
                                      "createAllowed=\"true\" expandAllowed=\"true\"><leftObject name=\"Assembly\"/>"
                                      "<rightObject name=\"Component\"/><leftToRightRelationship name=\"Sub Parts\"/>"
                                      "</relation>"));
  setenv("KDN_BENCH_SOAP_CLIENT", (g_ChildDialogFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_ChildDialogFolder + "/KdnFileClient").c_str(), 1);
  bool bSession = KDNBenchLoadSchema(Schema) && KDNBenchInstallGraphContainer(g_spChildDialogCont);
  if (bSession) {
    const CATIDOMDocument_var spSession = KDNBenchParse(
        "<o type=\"KdnSessionInformation\"><a name=\"UseBomPartStructure\">true</a>"
        "<a name=\"BomPartStructRelType\">Part BOM</a>"
        "<a name=\"SyncToBomWasCadInStructureMethod\">KdnWasCadInStructure</a></o>");
    const HRESULT hrSession = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
    KDNErrorUtil::ForgetError(hrSession);
    bSession = SUCCEEDED(hrSession);
  }
  if (!bSession) {
    std::fprintf(stderr, "the schema, the container or the session does not load\n");
    return false;
  }
  const char* const pcLoginXml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"Std\">\n<function name=\"login\">"
      "<o><a name=\"User\">bench</a><a name=\"Password\">bench-pw</a><a name=\"LoginDatabase\">DB1</a></o>"
      "</function></request>";
  HRESULT hr = KDNPdmSessionUtil::SetSessionLoginInformation("bench", "bench-pw", pcLoginXml, "Aras", "DB1");
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) {
    std::fprintf(stderr, "the login information is refused\n");
    return false;
  }
  return true;
}

}  // namespace

int main() {
  if (!SetUpChildDialogBench()) {
    std::fprintf(stderr, "the schema or the session does not load\n");
    return 1;
  }
  ChildDialogFigures Figures[3];
  for (int s = 0; s < 3; s++) {
    const long N = kChildDialogSizes[s];
    if (!ChildDialogGraph(N)) {
      std::fprintf(stderr, "the graph of %ld BOM lines does not load\n", N);
      return 1;
    }
    PsnToBom* pRecord = ChildDialogRecord(N);
    ChildDialogFigures Best;
    for (int r = 0; r < 3; r++) {
      const ChildDialogFigures F = ChildDialogRun(pRecord, N);
      if (F.dBuild < 0 || F.iLines != N) {
        std::fprintf(stderr, "the fill of %ld children failed (%d lines)\n", N, F.iLines);
        return 1;
      }
      if (Best.dBuild < 0 || F.dBuild < Best.dBuild) Best.dBuild = F.dBuild;
      if (Best.dRefill < 0 || F.dRefill < Best.dRefill) Best.dRefill = F.dRefill;
      if (Best.dBaseline < 0 || F.dBaseline < Best.dBaseline) Best.dBaseline = F.dBaseline;
      if (Best.dRefillBaseline < 0 || F.dRefillBaseline < Best.dRefillBaseline)
        Best.dRefillBaseline = F.dRefillBaseline;
      Best.iBuildRequests = F.iBuildRequests;
      Best.iRefillRequests = F.iRefillRequests;
      Best.iLines = F.iLines;
    }
    Figures[s] = Best;
    std::printf(
        "%6ld children: fill %7.3f s (%d request), baseline %7.3f s; refill %7.3f s (%d requests), baseline %7.3f s\n",
        N, Best.dBuild, Best.iBuildRequests, Best.dBaseline, Best.dRefill, Best.iRefillRequests, Best.dRefillBaseline);
    delete pRecord;
    KDNErrorUtil::ForgetError(g_spChildDialogCont->Cleanup());
  }
  for (int s = 1; s < 3; s++) {
    const double dBase = Figures[s].dBaseline / Figures[s - 1].dBaseline;
    const double dRefillBase = Figures[s].dRefillBaseline / Figures[s - 1].dRefillBaseline;
    const double dFill = Figures[s].dBuild / Figures[s - 1].dBuild;
    const double dRefill = Figures[s].dRefill / Figures[s - 1].dRefill;
    std::printf(
        "growth %ld/%ld: fill %.2fx against %.2fx (ratio %.2f), refill %.2fx against %.2fx (ratio %.2f); goal: at "
        "most 1.5\n",
        kChildDialogSizes[s], kChildDialogSizes[s - 1], dFill, dBase, dFill / dBase, dRefill, dRefillBase,
        dRefill / dRefillBase);
  }
  KDNSystemCallTestAccess::Install(nullptr);
  KDNBenchRemoveBomSession(g_ChildDialogFolder);
  KDNBenchRemoveGraphContainer(g_spChildDialogCont, std::string());
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  return 0;
}
