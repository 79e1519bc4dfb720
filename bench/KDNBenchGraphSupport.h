#ifndef KDNBenchGraphSupport_h
#define KDNBenchGraphSupport_h
// What the benchmark programs over the session's real PDM node container
// share: the session object that hands out the container, installing and
// removing the container, loading the schema, parsing response text, counting and unlinking
// nodes, registering a benchmark at every size and the growth summary.
// Include it in one source file of a program only (it registers the session
// object's class).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATLiveComponents.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStubGlobal.h"
#include "KDNXmlUtil.h"

// The session object as the node model reaches it: the session's container,
// and an information list that takes every message.
class KDNBenchGraphGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  KDNIPdmNodeCont_var m_spPdmNodeCont;
  int m_iMessages = 0;
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override {
    if (!pspIPdmNodeCont || !m_spPdmNodeCont) return E_FAIL;
    *pspIPdmNodeCont = m_spPdmNodeCont;
    return S_OK;
  }
  HRESULT AddMessageToInfoListDialog(CATError*, CATBoolean) override { return Count(); }
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString&) override { return Count(); }
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString&) override { return Count(); }
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString&) override { return Count(); }

 private:
  HRESULT Count() {
    m_iMessages++;
    return S_OK;
  }
};
CATImplementClass(KDNBenchGraphGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, KDNBenchGraphGlobal);

// A new "KDNPdmNodeCont" made by name into oCont and installed, through a
// session object, as the session's container.
inline bool KDNBenchInstallGraphContainer(KDNIPdmNodeCont_var& oCont) {
  KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
  HRESULT hr =
      ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pIPdmNodeCont));
  if (FAILED(hr) || !pIPdmNodeCont) return false;
  oCont = pIPdmNodeCont;
  pIPdmNodeCont->Release();
  KDNBenchGraphGlobal* pGlobal = new KDNBenchGraphGlobal();
  pGlobal->m_spPdmNodeCont = oCont;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  return true;
}

// The session's container taken away again, the session's attributes
// removed and the temporary folder deleted.
inline void KDNBenchRemoveGraphContainer(KDNIPdmNodeCont_var& ioCont, const std::string& iFolder) {
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  ioCont = NULL_var;
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  std::error_code Ignored;
  if (!iFolder.empty()) std::filesystem::remove_all(iFolder, Ignored);
}

// The schema file made the current schema, no setting of the environment
// naming another mapping folder, server or trace.
inline bool KDNBenchLoadSchema(const std::string& iSchemaFile) {
  for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "CATDLLPath", "KDN_DEBUG", "CATReffilesPath"})
    unsetenv(pcName);
  setenv("KDN_SCHEMA_FILE", iSchemaFile.c_str(), 1);
  KDNSchema* pSchema = nullptr;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (FAILED(hr)) {
    // Said here, whatever the caller says after: the reason is the
    // schema's own (a program variable not set, a malformed element).
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      std::fprintf(stderr, "the schema %s does not load: %s\n", iSchemaFile.c_str(),
                   pError->GetNLSMessage().ConvertToStdString().c_str());
      pError->Release();
    }
  }
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && pSchema;
}

// <a name="iName">iValue</a>
inline std::string KDNBenchAttr(const char* iName, const std::string& iValue) {
  return std::string("<a name=\"") + iName + "\">" + iValue + "</a>";
}

// The parsed text; NULL_var when it does not parse.
inline CATIDOMDocument_var KDNBenchParse(const std::string& iText) {
  CATUnicodeString usText = iText.c_str();
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? spDocument : CATIDOMDocument_var();
}

// The document's root element; NULL_var without a document.
inline CATIDOMElement_var KDNBenchRoot(const CATIDOMDocument_var& spDocument) {
  CATIDOMElement_var spRoot;
  if (!!spDocument) spDocument->GetDocumentElement(spRoot);
  return spRoot;
}

// The object and relation nodes alive.
inline int KDNBenchLiveNodes() {
  return CATGetLiveComponents("KDNPdmObjNode") + CATGetLiveComponents("KDNPdmRelNode");
}

// The read nodes hold each other through their links: the reader's caller
// takes the links off when it lets them go.
inline void KDNBenchUnlink(const CATListValCATBaseUnknown_var& Nodes) {
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNINodeRelations_var spINodeRelations(Nodes[i]);
    if (!spINodeRelations) continue;
    HRESULT hr = spINodeRelations->RemoveAllRels(nullptr);
    KDNErrorUtil::ForgetError(hr);
  }
}

// A benchmark of the summary: its title and its registered name.
struct KDNBenchEntry {
  std::string Title, Name;
};

// Registers iFunction under iName at every size (in milliseconds) and notes
// it for the summary.
template <size_t K, class... Args>
benchmark::internal::Benchmark* KDNBenchRegister(const long (&iSizes)[K], std::vector<KDNBenchEntry>& ioEntries,
                                                 const std::string& iTitle, const std::string& iName,
                                                 void (*iFunction)(benchmark::State&, Args...), Args... iArgs) {
  benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(iName.c_str(), iFunction, iArgs...);
  for (long Size : iSizes) pBenchmark->Arg(Size);
  pBenchmark->Unit(benchmark::kMillisecond);
  ioEntries.push_back({iTitle, iName});
  return pBenchmark;
}

// The table of the growth t(50000) / t(10000) of every entry, iTime giving a
// benchmark's time by "<name>/<size>" (-1 when it did not run); the titles
// iTitleWidth wide, the growth iGrowthWidth, the times with iDigits decimals.
inline void KDNBenchPrintGrowth(const std::vector<KDNBenchEntry>& iEntries,
                                const std::function<double(const std::string&)>& iTime, int iTitleWidth,
                                int iGrowthWidth, int iDigits) {
  std::printf("\ngrowth t(50000) / t(10000) (linear: 5; goal: below 6)\n");
  std::printf("%-*s %*s %12s %12s\n", iTitleWidth, "", iGrowthWidth, "growth", "10k, ms", "50k, ms");
  for (const KDNBenchEntry& Entry : iEntries) {
    const double Large = iTime(Entry.Name + "/50000"), Medium = iTime(Entry.Name + "/10000");
    std::printf("%-*s", iTitleWidth, Entry.Title.c_str());
    if (Large > 0 && Medium > 0)
      std::printf(" %*.2f %12.*f %12.*f%s\n", iGrowthWidth, Large / Medium, iDigits, Medium, iDigits, Large,
                  Large / Medium >= 6 ? "  <-- above 6" : "");
    else
      std::printf(" %*s\n", iGrowthWidth, "-");
  }
}

// The summary of a two-size run: every entry's time at both sizes, its
// time at the larger against the baseline's there, its growth beside the
// baseline's growth and the ratio of the two (goal: at most 1.5). iTime
// gives a benchmark's time by "<name>/<size>" (-1 when it did not run).
template <size_t K>
void KDNBenchPrintGrowthAgainstBaseline(const std::function<double(const std::string&)>& iTime,
                                        const std::vector<KDNBenchEntry>& iEntries, const long (&iSizes)[K],
                                        const std::string& iBaseline, const char* iBaselineText) {
  const std::string Small = "/" + std::to_string(iSizes[0]), Large = "/" + std::to_string(iSizes[K - 1]);
  const double BaseGrowth = iTime(iBaseline + Large) / iTime(iBaseline + Small);
  std::printf("\ncase / baseline (%s), same run; growth t(%ld) / t(%ld) beside the baseline's\n", iBaselineText,
              iSizes[K - 1], iSizes[0]);
  std::printf("%-40s %12s %12s %10s %10s %10s %12s\n", "", ("ms " + std::to_string(iSizes[0])).c_str(),
              ("ms " + std::to_string(iSizes[K - 1])).c_str(), "x base", "growth", "base gr.", "gr./base gr.");
  for (const KDNBenchEntry& Entry : iEntries) {
    const double TS = iTime(Entry.Name + Small), TL = iTime(Entry.Name + Large);
    const double BL = iTime(iBaseline + Large);
    if (TS <= 0 || TL <= 0 || BL <= 0) {
      std::printf("%-40s %12s\n", Entry.Title.c_str(), "-");
      continue;
    }
    const double Growth = TL / TS;
    std::printf("%-40s %12.2f %12.2f %10.1f %10.2f %10.2f %12.2f\n", Entry.Title.c_str(), TS, TL, TL / BL, Growth,
                BaseGrowth, Growth / BaseGrowth);
  }
}

// The stand-in documents of a generated structure of iSize instances in
// iFolder: a root product with iSize / 101 sub-assemblies of 100 parts,
// every part a file of its own. The names: KDNBenchStructureName with the
// prefix. The root's file path.
inline std::string KDNBenchStructureName(const std::string& iPrefix, long iSize, const char* iKind, long i,
                                         long j = -1) {
  return iPrefix + std::to_string(iSize) + "-" + iKind + std::to_string(i) + (j >= 0 ? "-" + std::to_string(j) : "");
}
inline std::string KDNBenchWriteStructure(const std::string& iFolder, const std::string& iPrefix, long iSize) {
  const auto Write = [&](const std::string& iFile, const char* iType, const std::string& iContent) {
    std::ofstream(iFolder + "/" + iFile, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                            << iContent << "end\n";
  };
  const long A = iSize / 101;
  const std::string RootName = KDNBenchStructureName(iPrefix, iSize, "ROOT", 0);
  std::string RootContent = "product\t1\t" + RootName + "\n";
  for (long i = 1; i <= A; i++) {
    const std::string SubName = KDNBenchStructureName(iPrefix, iSize, "SUB", i);
    std::string Sub = "product\t1\t" + SubName + "\n";
    for (long j = 1; j <= 100; j++) {
      const std::string Part = KDNBenchStructureName(iPrefix, iSize, "P", i, j);
      Write(Part + ".CATPart", "CATPart", "product\t1\t" + Part + "\n");
      Sub += "instance\t1\tP." + std::to_string(j) + "\tfile\t" + Part + ".CATPart\t\n";
    }
    Write(SubName + ".CATProduct", "CATProduct", Sub);
    RootContent += "instance\t1\tS." + std::to_string(i) + "\tfile\t" + SubName + ".CATProduct\t\n";
  }
  Write(RootName + ".CATProduct", "CATProduct", RootContent);
  return iFolder + "/" + RootName + ".CATProduct";
}

#endif
