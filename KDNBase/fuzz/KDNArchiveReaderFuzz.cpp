// Fuzz target over the structure-archive reader: every input is written to a
// structure file of its own process and read by the archive keeper, the
// whole SAX read included; an archive that is read is then asked every query
// (file names, attributes, parent, non-CATIA files by group, their time
// stamps) and has a non-CATIA entry removed. The keeper holds one archive for
// the path, so each read replaces the one before, which frees it.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input; no
// name read from the input may make a path outside the process's folder
// (non-CATIA names are joined to the exchange folder only when they are
// single path components).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CATError.h"
#include "KDNArchiveManager.h"

namespace {

std::string g_Path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  // No schema: the time-stamp queries see no exchange folder and touch no file.
  const char* pcTmp = std::getenv("TMPDIR");
  const std::string Folder = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp");
  setenv("KDN_SCHEMA_FILE", (Folder + "/KDNArchiveReaderFuzz-no-schema/KDNSchema.xml").c_str(), 1);
  g_Path = Folder + "/KDNArchiveReaderFuzz-" + std::to_string(getpid()) + ".xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  FILE* pFile = std::fopen(g_Path.c_str(), "wb");
  if (!pFile) return 0;
  std::fwrite(pData, 1, iSize, pFile);
  std::fclose(pFile);

  const CATUnicodeString usPath(g_Path.c_str());
  if (g_KDNArchiveManager.Read(usPath)) {
    CATListValCATUnicodeString Files, Cgr, Values, Extra, Xmap;
    g_KDNArchiveManager.GetFileNamesAndCgrFileNames(usPath, Files, Cgr);
    g_KDNArchiveManager.GetPartAttributes(usPath, "PARTNUMBER", Values);
    g_KDNArchiveManager.GetNonCatiaAttributes(usPath, "FILENAME", Values);
    (void)g_KDNArchiveManager.GetRootAttribute(usPath, "FILENAME");
    (void)g_KDNArchiveManager.GetParentPartNumber(usPath);
    g_KDNArchiveManager.GetNonCatiaFilesInExtraDir(usPath, Extra);
    g_KDNArchiveManager.GetNonCatiaFilesInXmap(usPath, Xmap);
    if (Xmap.Size() > 0) {
      (void)g_KDNArchiveManager.IsNonCatiaInExtraDir(usPath, Xmap[1]);
      g_KDNArchiveManager.RemoveNonCatiaFile(usPath, Xmap[1]);
    }
    (void)g_KDNArchiveManager.GetNonCatiaChanged(usPath);
    const HRESULT hr = g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usPath);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) pError->Release();
    }
  }
  std::remove(g_Path.c_str());
  return 0;
}
