// The documents a document points to through its external links, read
// through the entries bound at run time from the libraries beside the base
// library; and the refresh of a document.

#include <dlfcn.h>
#include <link.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATExternalLinkObject.h"
#include "CATIExternalLink.h"
#include "CATIExternalLinks.h"
#include "CATISpecObject.h"
#include "CATIxPDMItem.h"
#include "CATxPDMSessionServices.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCatiaAPI.h"
#include "KDNDocUtilTestFixture.h"

namespace catia_a2_api {

using kdn_test::Outcome;

// The folder of the base library.
// Every loaded object whose file name ends with iName.
std::vector<std::string> LoadedAs(const std::string& iName);

// The folder the base library was loaded from, by the loader's own list (the
// address of one of its variables may lie in the program: a copy relocation).
std::string BaseLibraryFolder() {
  const std::vector<std::string> Found = LoadedAs("/libKDNBaseLib.so");
  if (Found.size() != 1) return "";
  return Found[0].substr(0, Found[0].rfind('/'));
}

std::vector<std::string> LoadedAs(const std::string& iName) {
  struct Search {
    std::string Name;
    std::vector<std::string> Found;
  } S{iName, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* pInfo, size_t, void* pData) -> int {
        Search* pS = static_cast<Search*>(pData);
        const std::string Path = pInfo->dlpi_name ? pInfo->dlpi_name : "";
        if (Path.size() >= pS->Name.size() && Path.compare(Path.size() - pS->Name.size(), pS->Name.size(), pS->Name) == 0)
          pS->Found.push_back(Path);
        return 0;
      },
      &S);
  return S.Found;
}

class CatiaApiLinks : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    CATExternalLinkObject::ResetTestSwitches();
    unsetenv("KDN_USE_PX1");
    KDNDocUtilTest::TearDown();
  }
  void IgnoreDirectories(const std::string& iValue) {
    m_SchemaXml.Add("<settings><setting name=\"DirectoriesIgnoreForLink\" value=\"" + iValue + "\"/></settings>");
    InstallSchema();
  }
  // "<type> <path>" per pointed document.
  static std::string Pointed(CATDocument* pDocument, HRESULT* phr = nullptr) {
    CATListValCATUnicodeString Types, Paths;
    KDNCatiaAPI Api;
    const HRESULT hr = Api.GetAllPointedTypeAndPath(pDocument, &Types, &Paths);
    if (phr) *phr = hr;
    EXPECT_EQ(Types.Size(), Paths.Size());
    std::string Text;
    for (int i = 1; i <= Types.Size() && i <= Paths.Size(); i++)
      Text += kdn_test::Narrow(Types[i]) + " " + kdn_test::Narrow(Paths[i]) + "; ";
    return Text;
  }
};

TEST_F(CatiaApiLinks, LinksAreTypedAndFilteredAndABadLinkHidesNoOther) {
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
  const std::string Self = ExMapPath("Assy.CATProduct");
  struct Link {
    const char* pcKind;
    std::string Path;
  };
  const std::vector<Link> Links = {
      {"Design", "/data/a/Part1.CATPart"},
      {"Reference", "/data/a/Part1.CATPart"},
      {"Design", "/data/a/Part1.CATPart"},          // the same pair again
      {"Design+DesignTable", "/data/t/Bolts.xls"},  // the later kind wins
      {"Product", "/data/b/Sub.CATProduct"},
      {"Unknown", "/data/c/x.CATPart"},             // no type object
      {"Design", "/data/a/f.FEAT"},
      {"Design", Self},
      {"Design", "/data/d/NotInUse.CATPart"},       // position 9: status 0
      {"Design", "/data/d/NoPath.CATPart"},         // position 10: no path
      {"Result", "/data/e/After.CATPart"},
  };
  for (const Link& L : Links) pAssy->AddLink(L.pcKind, L.Path.c_str());
  CATExternalLinkObject::SetLinkStatus(pAssy, 9, 0);
  CATExternalLinkObject::SetPathUnknown(pAssy, 10);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(Pointed(pAssy, &hr),
            "Design /data/a/Part1.CATPart; Reference /data/a/Part1.CATPart; DesignTable /data/t/Bolts.xls; "
            "Product /data/b/Sub.CATProduct; Reference /data/c/x.CATPart; Result /data/e/After.CATPart; ");
  EXPECT_EQ(Outcome(hr), "ok");

  // The helper libraries come from the base library's folder, by that path.
  const std::string Folder = BaseLibraryFolder();
  ASSERT_FALSE(Folder.empty());
  for (const char* pcName : {"libRVQExt.so", "libCATInteractiveInterfaces.so"}) {
    const std::vector<std::string> Found = LoadedAs(std::string("/") + pcName);
    ASSERT_EQ(Found.size(), 1u) << pcName;
    EXPECT_EQ(Found[0], Folder + "/" + pcName);
  }

  // Missing arguments.
  CATListValCATUnicodeString Types, Paths;
  KDNCatiaAPI Api;
  EXPECT_EQ(kdn_test::ErrorOrNone(Api.GetAllPointedTypeAndPath(nullptr, &Types, &Paths)),
            kdn_test::kAssertionFailed + "pDocument");
  EXPECT_EQ(kdn_test::ErrorOrNone(Api.GetAllPointedTypeAndPath(pAssy, &Types, nullptr)),
            kdn_test::kAssertionFailed + "pListOfPathes");
}

// The links of this test seen as specification objects: a kind piece "Asm"
// makes the link a product with an aggregating father, "AsmTop" one without,
// "Rep" a representation whose aggregation has a root of its own.
bool KindHas(const CATBaseUnknown* pLinkExtension, const char* pcPiece) {
  CATIExternalLink_var spLink(pLinkExtension->GetImpl());
  if (!spLink) return false;
  const std::string Kind = "+" + spLink->GetKind().ConvertToStdString() + "+";
  return Kind.find(std::string("+") + pcPiece + "+") != std::string::npos;
}

class TSTLinkFather : public CATISpecObject {
  CATDeclareClass;

 public:
  TSTLinkFather() = default;
  CATUnicodeString GetName() override { return "father"; }
  CATUnicodeString GetDisplayName() override { return "father"; }
  CATUnicodeString GetType() override { return "Father"; }
  CATISpecObject* GetFather() override { return nullptr; }
};
CATImplementClass(TSTLinkFather, Implementation, CATBaseUnknown, CATNull);

class TSTLinkSpecObjectExt : public CATISpecObject {
  CATDeclareClass;

 public:
  TSTLinkSpecObjectExt() = default;
  CATUnicodeString GetName() override { return "link"; }
  CATUnicodeString GetDisplayName() override { return "link"; }
  CATUnicodeString GetType() override {
    if (KindHas(this, "Asm") || KindHas(this, "AsmTop")) return "ASMPRODUCT";
    if (KindHas(this, "Rep")) return "PRDREP";
    return "";
  }
  // A new father for the caller, who releases it.
  CATISpecObject* GetFather() override {
    if (!KindHas(this, "Asm") && !KindHas(this, "Rep")) return nullptr;
    ++s_iFathersGiven;
    return new TSTLinkFather();
  }
  static int s_iFathersGiven;
};
int TSTLinkSpecObjectExt::s_iFathersGiven = 0;
CATImplementClass(TSTLinkSpecObjectExt, DataExtension, CATBaseUnknown, CATOmbExternalLink);
CATImplementBOA(CATISpecObject, TSTLinkSpecObjectExt);

// A product link stands for the product structure when its product has an
// aggregating father, or when its representation belongs to another root
// than the document's; only product links are asked.
TEST_F(CatiaApiLinks, ProductLinksIntoTheStructureAreProductStructureLinks) {
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Top.CATProduct"), "Top");
  pAssy->AddLink("Product+Asm", "/data/p/InStructure.CATProduct");
  pAssy->AddLink("Product+AsmTop", "/data/p/Alone.CATProduct");
  pAssy->AddLink("Product+Rep", "/data/p/OtherRoot.CATPart");
  pAssy->AddLink("Design+Asm", "/data/p/Design.CATPart");
  TSTLinkSpecObjectExt::s_iFathersGiven = 0;
  HRESULT hr = E_FAIL;
  EXPECT_EQ(Pointed(pAssy, &hr),
            "ProductStructure /data/p/InStructure.CATProduct; Product /data/p/Alone.CATProduct; "
            "ProductStructure /data/p/OtherRoot.CATPart; Design /data/p/Design.CATPart; ");
  EXPECT_EQ(Outcome(hr), "ok");
  EXPECT_EQ(TSTLinkSpecObjectExt::s_iFathersGiven, 2);
}

}  // namespace catia_a2_api

// The private pointed-file listing, as the class itself calls it.
class KDNCatiaAPITestAccess {
 public:
  static HRESULT GetPointedFileNames(const KDNCatiaAPI& Api, CATDocument* pDocument,
                                     CATListValCATUnicodeString* pFileNames) {
    return Api.GetPointedFileNames(pDocument, pFileNames);
  }
};

namespace catia_a2_api {

// The files a document points to by name, through the identifier bound from
// CATIA's library: "feat" files (any letter case) are left out, the others
// keep their order; without a document nothing is listed.
TEST_F(CatiaApiLinks, PointedFileNamesLeaveOutFeatFiles) {
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
  for (const char* pcPath : {"/data/a/Part1.CATPart", "/data/a/f.feat", "/data/t/Bolts.xls", "/data/a/G.FeAt",
                             "/data/b/Sub.CATProduct"})
    pAssy->AddLink("Design", pcPath);
  KDNCatiaAPI Api;
  CATListValCATUnicodeString Names;
  Names.Append("stale");
  ASSERT_EQ(S_OK, KDNCatiaAPITestAccess::GetPointedFileNames(Api, pAssy, &Names));
  std::string Text;
  for (int i = 1; i <= Names.Size(); i++) Text += kdn_test::Narrow(Names[i]) + " ";
  EXPECT_EQ(Text, "/data/a/Part1.CATPart /data/t/Bolts.xls /data/b/Sub.CATProduct ");
  EXPECT_EQ(KDNCatiaAPITestAccess::GetPointedFileNames(Api, nullptr, &Names), E_FAIL);
  EXPECT_EQ(CATError::CATGetLastError(E_FAIL), nullptr) << "no error object";
  EXPECT_EQ(S_OK, KDNCatiaAPITestAccess::GetPointedFileNames(Api, pAssy, nullptr));
}

TEST_F(CatiaApiLinks, IgnoredDirectoriesMatchWholeComponentsAndEmptyItemsNothing) {
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
  for (const char* pcPath : {"/lib/std/Bolt.CATPart", "/lib/standard/Nut.CATPart", "/cat/Screw.CATPart",
                             "/work/lib/std/Own.CATPart"})
    pAssy->AddLink("Design", pcPath);
  struct Row {
    const char* pcSetting;
    const char* pcKept;
  } Rows[] = {
      {"/lib/std;/cat", "/lib/standard/Nut.CATPart /work/lib/std/Own.CATPart "},
      {"/lib/std|/cat", "/lib/standard/Nut.CATPart /work/lib/std/Own.CATPart "},
      // Split at ";" only: "/lib/std/|/cat" is one directory text.
      {"/lib/std/|/cat;/none", "/lib/std/Bolt.CATPart /lib/standard/Nut.CATPart /cat/Screw.CATPart /work/lib/std/Own.CATPart "},
      {"/lib/std/", "/lib/standard/Nut.CATPart /cat/Screw.CATPart /work/lib/std/Own.CATPart "},
      {";;/cat;", "/lib/std/Bolt.CATPart /lib/standard/Nut.CATPart /work/lib/std/Own.CATPart "},
      {"/LIB/STD", "/lib/std/Bolt.CATPart /lib/standard/Nut.CATPart /cat/Screw.CATPart /work/lib/std/Own.CATPart "},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcSetting);
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    IgnoreDirectories(r.pcSetting);
    CATListValCATUnicodeString Types, Paths;
    KDNCatiaAPI Api;
    ASSERT_EQ(Outcome(Api.GetAllPointedTypeAndPath(pAssy, &Types, &Paths)), "ok");
    std::string Kept;
    for (int i = 1; i <= Paths.Size(); i++) Kept += kdn_test::Narrow(Paths[i]) + " ";
    EXPECT_EQ(Kept, r.pcKept);
  }
}

TEST_F(CatiaApiLinks, LongPathsCountBytesAndTheHelperNeverWritesPastItsBuffer) {
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
  std::string Umlauts;
  for (int i = 0; i < 3000; i++) Umlauts += "\xC3\xA4";  // 3000 characters, 6000 bytes
  const std::string LongPath = "/data/" + Umlauts + ".CATPart";
  const std::string TooLong = "/data/" + std::string(KDNCatiaAPI::MaxFullPathLength, 'x') + ".CATPart";
  // Exactly the longest path: with its terminating zero it fills the buffer.
  const std::string Fits = "/data/" + std::string(KDNCatiaAPI::MaxFullPathLength - 14, 'y') + ".CATPart";
  ASSERT_EQ(Fits.size(), static_cast<size_t>(KDNCatiaAPI::MaxFullPathLength));
  pAssy->AddLink("Design", LongPath.c_str());
  pAssy->AddLink("Design", TooLong.c_str());
  pAssy->AddLink("Design", "/data/Short.CATPart");
  pAssy->AddLink("Design", Fits.c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(Pointed(pAssy), "Design /data/Short.CATPart; Design " + Fits + "; ");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Buffer to small\nBuffer to small\n");

  // The entry itself: a form of exactly size - 1 bytes fits, one of size
  // bytes does not and leaves the buffer alone.
  void* hRvq = dlopen((BaseLibraryFolder() + "/libRVQExt.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(hRvq, nullptr);
  typedef HRESULT (*FullPath)(CATIExternalLink*, char*, int);
  const FullPath pfnFullPath = reinterpret_cast<FullPath>(dlsym(hRvq, "RVQGetFullPath"));
  ASSERT_NE(pfnFullPath, nullptr);
  const CATIExternalLinks_var spLinks(pAssy);
  ASSERT_TRUE(!!spLinks);
  CATListValCATBaseUnknown_var Links;
  ASSERT_EQ(spLinks->ListLinks(Links), S_OK);
  const CATIExternalLink_var spShort(Links[3]);
  const int Bytes = static_cast<int>(std::string("/data/Short.CATPart").size());
  std::vector<char> Buffer(static_cast<size_t>(Bytes) + 8, '#');
  testing::internal::CaptureStdout();
  EXPECT_EQ(pfnFullPath(spShort, Buffer.data(), Bytes), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Buffer to small\n");
  EXPECT_EQ(std::string(Buffer.data(), 4), "####");
  EXPECT_EQ(pfnFullPath(spShort, Buffer.data(), Bytes + 1), S_OK);
  EXPECT_EQ(std::string(Buffer.data()), "/data/Short.CATPart");
  EXPECT_EQ(Buffer[static_cast<size_t>(Bytes) + 1], '#');
  const CATIExternalLink_var spLong(Links[1]);
  testing::internal::CaptureStdout();
  EXPECT_EQ(pfnFullPath(spLong, Buffer.data(), static_cast<int>(Buffer.size())), E_FAIL);
  testing::internal::GetCapturedStdout();
  // A link whose path cannot be told: the failure is caught.
  CATExternalLinkObject::SetPathUnknown(pAssy, 3);
  testing::internal::CaptureStdout();
  EXPECT_EQ(pfnFullPath(spShort, Buffer.data(), static_cast<int>(Buffer.size())), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Catch (...)\n");
  dlclose(hRvq);
}

TEST_F(CatiaApiLinks, ADocumentIsRefreshedByCatiasResetOrInPx1ModeAsAnItem) {
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
  EXPECT_EQ(Outcome(g_KDNCatiaAPI.RefreshDocumentInformation(pAssy)), "ok");
  EXPECT_EQ(CATExternalLinkObject::GetResetCount(pAssy), 1);
  EXPECT_TRUE(LoadedAs("/libKDNExt.so").empty());

  // PX1 mode: the extension library's entry, which wants an xPDM item.
  setenv("KDN_USE_PX1", "on", 1);
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(kdn_test::ErrorOrNone(g_KDNCatiaAPI.RefreshDocumentInformation(pAssy)),
            "NoInterfaceERR_1002 spIxPDMItemOnRoot");
  EXPECT_EQ(CATExternalLinkObject::GetResetCount(pAssy), 1);
  const std::vector<std::string> Found = LoadedAs("/libKDNExt.so");
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_EQ(Found[0], BaseLibraryFolder() + "/libKDNExt.so");
}

// An object that an xPDM system knows as an item.
class CatiaApiXpdmItem : public CATIxPDMItem {
  CATDeclareClass;
};
CATImplementClass(CatiaApiXpdmItem, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIxPDMItem, CatiaApiXpdmItem);

// The extension library's entry refreshes an item's information (mode 2)
// and reports a refusal of the xPDM services as the failed call.
TEST_F(CatiaApiLinks, TheExtensionEntryRefreshesAnItemsInformation) {
  void* hExt = dlopen((BaseLibraryFolder() + "/libKDNExt.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(hExt, nullptr);
  typedef HRESULT (*Refresh)(IUnknown*);
  const Refresh pfnRefresh = reinterpret_cast<Refresh>(dlsym(hExt, "KDNRefreshItemInformation"));
  ASSERT_NE(pfnRefresh, nullptr);
  CATxPDMSessionServices::ResetRecord();
  CatiaApiXpdmItem* pItem = new CatiaApiXpdmItem();

  EXPECT_EQ(kdn_test::ErrorOrNone(pfnRefresh(nullptr)), "NoInterfaceERR_1002 spIxPDMItemOnRoot");
  EXPECT_EQ(CATxPDMSessionServices::GetRefreshCount(), 0);
  EXPECT_EQ(Outcome(pfnRefresh(pItem)), "ok");
  EXPECT_EQ(CATxPDMSessionServices::GetRefreshCount(), 1);
  EXPECT_EQ(CATxPDMSessionServices::GetLastMode(), 2);
  CATxPDMSessionServices::FailNextRefresh();
  EXPECT_EQ(kdn_test::ErrorOrNone(pfnRefresh(pItem)), "HResultFailedERR_1001 RefreshItemInformation");
  EXPECT_EQ(CATxPDMSessionServices::GetRefreshCount(), 1);

  pItem->Release();
  CATxPDMSessionServices::ResetRecord();
  dlclose(hExt);
}

}  // namespace catia_a2_api
