// Filling the duplicate-structure dialog's list for structures of 1,000 and
// 10,000 products, each product's CATIA file with one related drawing (as
// many drawing relations as products), read into the session's PDM node
// container as the dialog's drawing expansion reads them. Measured:
//  - fill: what the dialog's list fill does with them: the drawing relations
//    indexed by the part number of the document they draw (one pass), then
//    for each product line its part number, its drawings looked up, each
//    drawing's file object and file name read, and every product and drawing
//    row's five cells written into the dialog's multi-column list;
//  - baseline, in the same run: one linear walk over the same object nodes,
//    reading each one's part number or file name once and writing the same
//    number of rows of five texts into a vector.
// After the runs the program prints the fill's time against the baseline
// and the growth of both from 1,000 to 10,000 products (goal: the fill's
// growth at most 1.5x the baseline's). Nothing here is a test: the figures
// are printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATDlgMultiList.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNDuplicateStructureDialog.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNInfoUtil.h"

namespace {

const long kDupSizes[] = {1000, 10000};

std::string g_DupFolder;
KDNIPdmNodeCont_var g_spDupCont;
// Per size: the product lines' file nodes and the drawing relations.
std::vector<CATListValCATBaseUnknown_var> g_DupFiles(2), g_DupRelations(2), g_DupObjects(2);

std::string DupEntry(const char* iName, const std::string& iValue) {
  return std::string("<v name=\"") + iName + "\">" + iValue + "</v>";
}

std::string DupObject(const std::string& iKey, const char* iClass, const std::string& iNumber,
                      const std::string& iFileName) {
  return "<o>" + KDNBenchAttr("id", iKey) + KDNBenchAttr("itemtype", iClass) + KDNBenchAttr("item_number", iNumber) +
         "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" + DupEntry("CatiaFileName", iFileName) +
         DupEntry("CatiaPartNumber", iNumber) + "</a></o>\n";
}

// N CAD parts F-<s>-<i> and N drawings D-<s>-<i>, relation L-<s>-<i> from
// each drawing (left) to its part (right).
std::string DupAnswer(long N, int s) {
  std::string Text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"multiExpand\">\n";
  const std::string Prefix = std::to_string(s) + "-";
  for (long i = 0; i < N; ++i) {
    const std::string Number = "PN-" + Prefix + std::to_string(i);
    Text += DupObject("F-" + Prefix + std::to_string(i), "CAD Part", Number, Number + ".CATPart");
    Text += DupObject("D-" + Prefix + std::to_string(i), "CAD Drawing", Number + "-DRW", Number + "-DRW.CATDrawing");
  }
  for (long i = 0; i < N; ++i) {
    const std::string Left = "D-" + Prefix + std::to_string(i), Right = "F-" + Prefix + std::to_string(i);
    Text += "<r>" + KDNBenchAttr("id", "L-" + Prefix + std::to_string(i)) + KDNBenchAttr("reltype", "CAD Drawing Link") +
            KDNBenchAttr("itemtype", "CAD Drawing Link") + KDNBenchAttr("source_id", Left) +
            KDNBenchAttr("related_id", Right) + KDNBenchAttr("Left", Left) + KDNBenchAttr("Right", Right) + "</r>\n";
  }
  return Text + "</function></response>\n";
}

bool DupRead(long N, int s) {
  CATIDOMDocument_var spDocument = KDNBenchParse(DupAnswer(N, s));
  if (!spDocument) return false;
  CATListValCATBaseUnknown_var Objects, Relations;
  const HRESULT hr = g_spDupCont->UpdatePdmGraph(spDocument, &Objects, &Relations, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || Relations.Size() != N || Objects.Size() != 2 * N) {
    std::fprintf(stderr, "read: hr %08x, %d objects, %d relations\n", static_cast<unsigned>(hr), Objects.Size(),
                 Relations.Size());
    return false;
  }
  for (int i = 1; i <= Objects.Size(); i += 2) g_DupFiles[s].Append(Objects[i]);
  g_DupObjects[s] = Objects;
  g_DupRelations[s] = Relations;
  return true;
}

// The schema of the CATIA file classes with the drawing relation, and a
// session of CATIA files (no BOM part structure).
bool DupInstallSession() {
  const std::string ExMap = g_DupFolder + "/xmap";
  std::error_code Error;
  std::filesystem::create_directories(ExMap, Error);
  const std::string Schema = g_DupFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      ExMap, "<sessionSettings></sessionSettings>",
      "<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_D\"/>"
      "<object name=\"CAD Drawing\" displayName=\"CAD Drawing\" icon=\"I_W\"/>"
      "<relation name=\"CAD Drawing Link\" displayName=\"CAD Drawing Link\" icon=\"I_L\" createAllowed=\"true\" expandAllowed=\"true\">"
      "<leftObject name=\"CAD Drawing\"/><rightObject name=\"CAD Part\"/>"
      "<leftToRightRelationship name=\"Drawn\"/><rightToLeftRelationship name=\"Drawings\"/></relation>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_DupFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_DupFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) {
    KDNSchema* pSchema = nullptr;
    const HRESULT hrSchema = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    CATError* pError = CATError::CATGetLastError(hrSchema);
    std::fprintf(stderr, "schema: %s\n", pError ? pError->GetNLSMessage().ConvertToStdString().c_str() : "?");
    if (pError) pError->Release();
    return false;
  }
  if (!KDNBenchInstallGraphContainer(g_spDupCont)) {
    std::fprintf(stderr, "container\n");
    return false;
  }
  CATIDOMDocument_var spSession = KDNBenchParse(
      "<o type=\"KdnSessionInformation\"><a name=\"CatiaFileType\">CAD</a><a name=\"CATPartType\">CAD Part</a>"
      "<a name=\"CATDrawingType\">CAD Drawing</a><a name=\"CatiaDocToDrwRelType\">CAD Drawing Link</a></o>");
  const HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

void BM_Fill(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  const CATListValCATBaseUnknown_var& Files = g_DupFiles[s];
  const CATListValCATBaseUnknown_var& Relations = g_DupRelations[s];
  for (auto _ : state) {
    state.PauseTiming();
    CATDlgMultiList* pList = new CATDlgMultiList(nullptr, "StructureNodeList");
    const CATUnicodeString Titles[5];
    pList->SetColumnTitles(5, Titles);
    state.ResumeTiming();
    KDNDuplicateStructureDialog::DrawingRelationIndex Index;
    if (FAILED(KDNDuplicateStructureDialog::IndexDrawingRelations(Relations, &Index))) {
      state.SkipWithError("index");
      break;
    }
    int iRow = 0;
    for (int i = 1; i <= Files.Size(); ++i) {
      KDNIPdmNode_var spFile(Files[i]);
      CATUnicodeString usPartNumber;
      if (FAILED(KDNInfoUtil::GetCatiaPartNumberFromPdm(spFile, &usPartNumber, FALSE, TRUE))) {
        state.SkipWithError("part number");
        break;
      }
      pList->SetColumnItem(0, CATUnicodeString(), "CopyStructureSelect.bmp", iRow);
      pList->SetColumnItem(1, usPartNumber, iRow);
      pList->SetColumnItem(2, "  -", iRow);
      pList->SetColumnItem(3, usPartNumber, iRow);
      pList->SetColumnItem(4, CATUnicodeString(), iRow);
      ++iRow;
      auto found = Index.find(usPartNumber.ConvertToStdString());
      if (found == Index.end()) continue;
      for (const KDNIPdmRelNode_var& spRel : found->second) {
        KDNIPdmObjNode_var spLeft;
        CATUnicodeString usFileName, usName;
        if (FAILED(spRel->GetLeftObject(&spLeft)) ||
            FAILED(KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(spLeft), &usFileName, TRUE)) ||
            FAILED(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName))) {
          state.SkipWithError("drawing");
          break;
        }
        pList->SetColumnItem(0, CATUnicodeString(), "CopyStructureSelect.bmp", iRow);
        pList->SetColumnItem(1, usName, iRow);
        pList->SetColumnItem(2, "  DRW ", iRow);
        pList->SetColumnItem(3, " DRW ", iRow);
        pList->SetColumnItem(4, CATUnicodeString(), iRow);
        ++iRow;
      }
    }
    state.PauseTiming();
    if (iRow != 2 * Files.Size()) state.SkipWithError("rows");
    pList->RequestDelayedDestruction();
    state.ResumeTiming();
  }
}

void BM_Baseline(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  const CATListValCATBaseUnknown_var& Objects = g_DupObjects[s];
  for (auto _ : state) {
    std::vector<std::array<std::string, 5>> Rows;
    for (int i = 1; i <= Objects.Size(); ++i) {
      KDNIPdmNode_var spNode(Objects[i]);
      CATUnicodeString usText;
      const HRESULT hr = i % 2 ? KDNInfoUtil::GetCatiaPartNumberFromPdm(spNode, &usText, FALSE, TRUE)
                               : KDNInfoUtil::GetCatiaFileNameFromPdm(spNode, &usText, TRUE);
      if (FAILED(hr)) {
        state.SkipWithError("read");
        break;
      }
      Rows.push_back({std::string(), usText.ConvertToStdString(), "  -", usText.ConvertToStdString(), std::string()});
    }
    benchmark::DoNotOptimize(Rows.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/kdn_dupdlg_bench_XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  g_DupFolder = pattern;
  if (!DupInstallSession()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", argv[0]);
    return 1;
  }
  for (int s = 0; s < 2; ++s)
    if (!DupRead(kDupSizes[s], s)) {
      std::fprintf(stderr, "%s: the nodes of %ld products are not read\n", argv[0], kDupSizes[s]);
      KDNBenchRemoveGraphContainer(g_spDupCont, g_DupFolder);
      return 1;
    }
  for (int s = 0; s < 2; ++s) {
    benchmark::RegisterBenchmark(("fill/" + std::to_string(kDupSizes[s])).c_str(), BM_Fill)
        ->Arg(s)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("baseline/" + std::to_string(kDupSizes[s])).c_str(), BM_Baseline)
        ->Arg(s)
        ->Unit(benchmark::kMillisecond);
  }
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  std::printf("\n%-10s %12s %12s %8s\n", "products", "fill, ms", "base, ms", "ratio");
  double t[2] = {0, 0}, b[2] = {0, 0};
  for (int s = 0; s < 2; ++s) {
    const std::string Suffix = std::to_string(kDupSizes[s]) + "/" + std::to_string(s);
    t[s] = Reporter.Time("fill/" + Suffix);
    b[s] = Reporter.Time("baseline/" + Suffix);
    std::printf("%-10ld %12.2f %12.2f %8.2f\n", kDupSizes[s], t[s], b[s], b[s] > 0 ? t[s] / b[s] : 0.0);
  }
  if (t[0] > 0 && b[0] > 0)
    std::printf("growth 1,000 -> 10,000: fill %.2f, baseline %.2f, fill's growth / baseline's %.2f (goal: <= 1.5)\n",
                t[1] / t[0], b[1] / b[0], (t[1] / t[0]) / (b[1] / b[0]));
  for (int s = 0; s < 2; ++s) {
    KDNBenchUnlink(g_DupObjects[s]);
    KDNBenchUnlink(g_DupRelations[s]);
    g_DupFiles[s].RemoveAll();
    g_DupObjects[s].RemoveAll();
    g_DupRelations[s].RemoveAll();
  }
  KDNBenchRemoveGraphContainer(g_spDupCont, g_DupFolder);
  benchmark::Shutdown();
  return 0;
}
