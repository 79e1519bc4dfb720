// Archive nodes and their files, the structure-file writer, and packing and
// unpacking archives with the archive programs.

#include "KDNArchiveUtil.h"
#include "KDNStringUtil.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgNotify.h"
#include "CATError.h"
#include "CATFileIO.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "CATPathUtil.h"
#include "CATProcess.h"
#include "KDNArchiveManager.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNLocale.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPrivateFolder.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"

namespace {

const char* const kArcUserMessages = "KDNUserMessages";
// This name must agree with the DOCTYPE line that WriteStructureFile writes. Packing and unpacking
// use it to carry the DTD along with the structure file.
const char* const kArcDTDName = "RVQArchive.dtd";

CATUnicodeString ArcCatalogText(const char* pcKey, const CATUnicodeString* pParams, int iCount) {
  return CATMsgCatalog::BuildMessage(kArcUserMessages, pcKey, pParams, iCount);
}

// The folder of this library.
std::string ArcLibraryFolder() {
  // dladdr maps the address of this very function to the file it was loaded from. For
  // "/opt/app/lib/libx.so" the answer is "/opt/app/lib". It is empty when the lookup fails or the
  // name has no slash.
  Dl_info Info;
  if (dladdr(reinterpret_cast<void*>(&ArcLibraryFolder), &Info) && Info.dli_fname) {
    std::string Path = Info.dli_fname;
    const size_t pos = Path.rfind('/');
    if (pos != std::string::npos) return Path.substr(0, pos);
  }
  return std::string();
}

// The installed archive program: beside the library, else in the "bin"
// folder beside the library's folder.
std::string ArcProgramPath(const char* pcProgram) {
  // With the library in "/opt/app/lib", "rvq_zip" is looked for as "/opt/app/lib/rvq_zip" and then
  // as "/opt/app/bin/rvq_zip". When neither can be executed the first path is returned anyway, so
  // the failure shows up when the command is run and names a path.
  const std::string Folder = ArcLibraryFolder();
  const std::string Beside = Folder + "/" + pcProgram;
  if (access(Beside.c_str(), X_OK) == 0) return Beside;
  const size_t pos = Folder.rfind('/');
  if (pos != std::string::npos) {
    const std::string Bin = Folder.substr(0, pos) + "/bin/" + pcProgram;
    if (access(Bin.c_str(), X_OK) == 0) return Bin;
  }
  return Beside;
}

// Quoting keeps a path with spaces together as one argument of the command line. PackArchive also
// measures this quoted form against the length limit, because it is the text that is really sent.
CATUnicodeString ArcQuoted(const CATUnicodeString& usArgument) {
  return CATUnicodeString(CATProcess::QuoteArgument(usArgument.ConvertToStdString()).c_str());
}

// Both files are read whole into memory. A file that cannot be read makes the answer false, which
// steers UnpackArchive away from replacing a file it could not compare.
bool ArcSameContent(const std::string& iPathA, const std::string& iPathB) {
  std::string A, B;
  if (CATReadRegularFile(iPathA, A, SIZE_MAX, false) != 0) return false;
  if (CATReadRegularFile(iPathB, B, SIZE_MAX, false) != 0) return false;
  return A == B;
}

// Whether the file in the exchange folder may be replaced by a file of an
// archive: it is unchanged since this process recorded it, or since it was
// downloaded.
bool ArcUnchangedSinceRecorded(const CATUnicodeString& usName, const CATUnicodeString& usPath) {
  // The stamp recorded by this process is tried first. If there is none, or it no longer matches,
  // the download record still gets its chance; the file may be replaced when either of the two
  // agrees with the disk.
  CATUnicodeString usCurrent;
  const CATUnicodeString usRecorded = g_KDNTimeStampManager.GetTimeStamp(usPath);
  if (usRecorded.GetLengthInChar() > 0 && SUCCEEDED(KDNTimeStampManager::GetFileTimeStamp(usPath, &usCurrent)) &&
      usCurrent == usRecorded)
    return true;
  CATUnicodeString usDate;
  long long OnDisk = 0;
  HRESULT hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usName, &usDate, &OnDisk);
  KDNErrorUtil::ForgetError(hr);
  // A stored time of 0 is treated as no download record. A missing record and an unreadable time
  // both give false, so a file of unknown origin is kept.
  if (FAILED(hr) || OnDisk == 0) return false;
  long long Current = 0;
  hr = KDNFileUtil::GetModTimestampFromFile(usPath, &Current);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && Current == OnDisk;
}

void ArcWriteLine(std::string& ioText, const std::string& iLine) {
  ioText += iLine;
  ioText += '\n';
}

// Writes a value of the structure file: the escaped text converted to UTF-8
// in a zeroed buffer of four bytes per character and one more, its bytes up
// to the first zero byte; an empty text writes nothing.
void WriteUtf8String(std::string& ioText, const CATUnicodeString& usEscapedValue) {
  // Three characters give a buffer of 13 bytes. The first conversion has no buffer and is used to
  // learn the byte count; the second one fills the buffer.
  std::vector<char> Buffer(static_cast<size_t>(usEscapedValue.GetLengthInChar()) * 4 + 1, '\0');
  size_t ByteCount = 0;
  usEscapedValue.ConvertToUTF8(nullptr, &ByteCount);
  if (ByteCount == 0) return;
  // The buffer grows when the count leaves no room for a closing zero. The append below stops at
  // the first zero byte and would run past the end without one.
  if (ByteCount >= Buffer.size()) Buffer.resize(ByteCount + 1, '\0');
  usEscapedValue.ConvertToUTF8(Buffer.data(), &ByteCount);
  ioText.append(Buffer.data());
}

// Values pass through here on their way into the structure file, so that a part number such as
// "A&B" cannot break the markup around it.
std::string ArcEscaped(const CATUnicodeString& usValue) {
  std::string Text;
  WriteUtf8String(Text, KDNArchiveUtil::EscapeXmlString(usValue));
  return Text;
}

// The products of a list the product structure handed out (the list is
// freed); elements that are no products are left out.
std::vector<CATIProduct_var> ArcProductsOf(CATListValCATBaseUnknown_var* pList) {
  std::vector<CATIProduct_var> Products;
  if (!pList) return Products;
  for (int i = 1; i <= pList->Size(); i++) {
    CATIProduct_var spProduct((*pList)[i]);
    if (!!spProduct) Products.push_back(spProduct);
  }
  delete pList;
  return Products;
}

}  // namespace

// ==== archive nodes ====

HRESULT KDNArchiveUtil::IsArchiveNode(const KDNIPdmNode_var& spNode, unsigned char* pbIsArchive) {
  // A null node, and a node whose class name cannot be read, count as "no archive" with a success
  // code. Only a null output pointer or a failed class lookup is reported as an error, and the
  // flag is cleared before the lookups begin.
  KDN_DEBUG_SCOPE("KDNArchiveUtil::IsArchiveNode");
  if (pbIsArchive == NULL) return E_FAIL;
  *pbIsArchive = 0;
  if (!spNode) KDN_RETURN_OK;
  CATUnicodeString usClassName;
  HRESULT hr = spNode->GetClassName(&usClassName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  unsigned char bIsArchive = 0;
  hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, usClassName, &bIsArchive);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
  if (bIsArchive) *pbIsArchive = 1;
  KDN_RETURN_OK;
}

// The name is not stored on the node. The node gives the name of the structure file, its path in
// the exchange folder is the key for g_KDNArchiveManager, and the FILENAME attribute of the root
// is the result. An empty result is a failure, which SaveAndPackArchive uses to fall back to the
// product itself.
HRESULT KDNArchiveUtil::GetRootFileName(const KDNIPdmNode_var& spArchiveNode, CATUnicodeString* pusRootFileName) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetRootFileName");
  if (pusRootFileName == NULL) {
    KDN_TRACE("(pusRootFileName == NULL)");
    return E_FAIL;
  }
  *pusRootFileName = CATUnicodeString();
  KDN_CHECK_VAR(spArchiveNode);
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usContentFileName;
  HRESULT hr = spArchiveNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetArchiveContentFileNameAttr(), &usContentFileName,
                                             TRUE, NULL, TRUE);
  if (FAILED(hr) || usContentFileName.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  // The name comes from the PDM and is about to become part of a path, so it is checked before
  // MakePath joins it to the exchange folder.
  hr = KDNFileUtil::CheckNameFromPdm(usContentFileName);
  if (FAILED(hr)) return hr;
  CATUnicodeString usStructurePath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, usContentFileName, &usStructurePath), "KDNFileUtil::MakePath");
  *pusRootFileName = g_KDNArchiveManager.GetRootAttribute(usStructurePath, "FILENAME");
  if (pusRootFileName->GetLengthInChar() == 0) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

// Returns the file names of the parts, without the root's. In contrast to GetRootFileName, a node
// without a structure file name is a success here; the caller's list is then left as it was passed
// in, because this method does not clear it.
HRESULT KDNArchiveUtil::GetStoredArchiveFileNames(const KDNIPdmNode_var& spArchiveNode,
                                                  CATListValCATUnicodeString* pStoredArchiveNames) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetStoredArchiveFileNames");
  KDN_CHECK_ASSERT(pStoredArchiveNames != NULL);
  KDN_CHECK_VAR(spArchiveNode);
  CATUnicodeString usContentFileName;
  HRESULT hr = spArchiveNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetArchiveContentFileNameAttr(), &usContentFileName,
                                             TRUE, NULL, TRUE);
  if (FAILED(hr) || usContentFileName.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  hr = KDNFileUtil::CheckNameFromPdm(usContentFileName);
  if (FAILED(hr)) return hr;
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usStructurePath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, usContentFileName, &usStructurePath), "KDNFileUtil::MakePath");
  g_KDNArchiveManager.GetPartAttributes(usStructurePath, "FILENAME", *pStoredArchiveNames);
  KDN_RETURN_OK;
}

HRESULT KDNArchiveUtil::GetPdmObjectForPsn(const CATIProduct_var& spProduct, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetPdmObjectForPsn");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDNILinkToKdn_var spILinkToKdnOnPsnNode = spProduct;
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bExists, pspIPdmNode, FALSE),
               "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");
  // A product without a PDM node is a failure here, so callers need not tell "no node" from
  // "lookup failed". IsPsnNodeArchiveNode passes this code on with its flag at 0.
  if (!bExists) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNArchiveUtil::IsPsnNodeArchiveNode(const CATIProduct_var& spProduct, unsigned char* pbIsArchive) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::IsPsnNodeArchiveNode");
  if (pbIsArchive == NULL) return E_FAIL;
  *pbIsArchive = 0;
  KDNIPdmNode_var spNode;
  const HRESULT hr = GetPdmObjectForPsn(spProduct, &spNode);
  if (SUCCEEDED(hr) && !!spNode) return IsArchiveNode(spNode, pbIsArchive);
  return hr;
}

// ==== the structure-file writer ====

CATUnicodeString KDNArchiveUtil::EscapeXmlString(const CATUnicodeString& usValue) {
  // The markup characters escaped once; characters XML cannot carry are left
  // out, so that the structure file always reads back.
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 0, 0);
}

// Turns twelve coefficients into the sixteen numbers of the Matrix attribute: after each group of
// three comes a 0, after the last group a 1. No rotation and a shift of 10, 0, 5 gives "1 0 0 0 0
// 1 0 0 0 0 1 0 10 0 5 1". The array must hold at least twelve values, and pusText may be null.
HRESULT KDNArchiveUtil::ConvertToString(const double* const pCoefficients, CATUnicodeString* pusText) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::ConvertToString");
  KDN_CHECK_ASSERT(pCoefficients != NULL);
  KDNLocale Locale;
  char acBuffer[1024] = {0};
  const double* c = pCoefficients;
  std::snprintf(acBuffer, sizeof(acBuffer),
                "%.16g %.16g %.16g 0 %.16g %.16g %.16g 0 %.16g %.16g %.16g 0 %.16g %.16g %.16g 1", c[0], c[1], c[2],
                c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
  if (pusText) *pusText = CATUnicodeString(acBuffer).Strip(CATUnicodeString::CATStripModeBoth);
  KDN_RETURN_OK;
}

// Appends the PartData element of one product. The part number is mandatory: without it the method
// returns E_FAIL before the first line is written, so no half element is left in the text. The
// file name may be empty, and then an empty FILENAME attribute is written.
HRESULT KDNArchiveUtil::WritePartDataTag(std::string& ioText, const CATIProduct_var& spProduct) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::WritePartDataTag");
  const CATUnicodeString usPartNumber = spProduct->GetPartNumber();
  CATUnicodeString usDocumentPath, usFileName;
  HRESULT hr = GetProductFullPathAndType(spProduct, &usDocumentPath, NULL);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usDocumentPath.GetLengthInChar() > 0) {
    hr = KDNFileUtil::GetFileNameFromPathString(usDocumentPath, &usFileName);
    KDNErrorUtil::ForgetError(hr);
  }
  if (usPartNumber.GetLengthInChar() == 0) {
    KDN_TRACE("Warning: Empty partnumber found");
    return E_FAIL;
  }
  ArcWriteLine(ioText, "    <PartData>");
  ArcWriteLine(ioText, "      <AttributeList>");
  ArcWriteLine(ioText, "        <Attribute Name=\"PARTNUMBER\">" + ArcEscaped(usPartNumber) + "</Attribute>");
  ArcWriteLine(ioText, "        <Attribute Name=\"FILENAME\">" + ArcEscaped(usFileName) + "</Attribute>");
  ArcWriteLine(ioText, "      </AttributeList>");
  // Model information and feature extensions: the products offer none, so
  // the lists stay empty and no ModelInfos or FeatureList is written.
  CATListValCATString ModelInfoNames, ModelInfoValues;
  hr = GetModelInfoFromPsnNode(spProduct, ModelInfoNames, ModelInfoValues);
  KDNErrorUtil::ForgetError(hr);
  CATListValCATString Features1, Features2, Features3, Features4, Features5;
  hr = GetFeatureExtentionsFromPsnNode(spProduct, Features1, Features2, Features3, Features4, Features5);
  KDNErrorUtil::ForgetError(hr);
  ArcWriteLine(ioText, "    </PartData>");
  return S_OK;
}

// Writes the direct children only; deeper levels appear under the Part entry of their own parent.
// If A contains B and B contains C, the root A lists B, the Part B lists C, and the Part C has an
// empty Children element.
HRESULT KDNArchiveUtil::WriteChildrenTag(std::string& ioText, const CATIProduct_var& spProduct) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::WriteChildrenTag");
  ArcWriteLine(ioText, "    <Children>");
  std::vector<CATIProduct_var> Children = ArcProductsOf(spProduct->GetChildren("CATIProduct"));
  for (CATIProduct_var& spChild : Children) WriteProductChildrenTag(ioText, spProduct, spChild);
  ArcWriteLine(ioText, "    </Children>");
  return S_OK;
}

HRESULT KDNArchiveUtil::WriteProductChildrenTag(std::string& ioText, const CATIProduct_var& spParent,
                                                CATIProduct_var& spChild) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::WriteProductChildrenTag");
  CATUnicodeString usInstanceName, usMatrix;
  // The start value is a failure so that a missing parent takes the same way as an unreadable
  // position: the child is still written, with an empty Matrix. A failed instance name does not
  // count, because the position's result replaces it.
  HRESULT hr = E_FAIL;
  if (!!spParent) {
    hr = spChild->GetPrdInstanceName(usInstanceName);
    KDNErrorUtil::ForgetError(hr);
    double Coefficients[12] = {0};
    // The position is asked for relative to the parent, since the Child entry stands inside that
    // parent's element.
    hr = GetProductPosition(spChild, spParent, Coefficients);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) ConvertToString(Coefficients, &usMatrix);
  }
  if (FAILED(hr)) KDN_TRACE("KDN: Could not read Product position, ignoring Matrix");
  ArcWriteLine(ioText, "      <Child ChildId=\"" + ArcEscaped(spChild->GetPartNumber()) + "\" InstanceName=\"" +
                           ArcEscaped(usInstanceName) + "\" Matrix=\"" + ArcEscaped(usMatrix) + "\">");
  ArcWriteLine(ioText, "      </Child>");
  return S_OK;
}

// The product structure does not know these files, so their names are carried over from what
// g_KDNArchiveManager holds for the path. The first pass writes those of the extra directory with
// InExtraDir 1, the second those of the exchange folder with 0; UnpackArchive later uses this flag
// to decide which files to move.
HRESULT KDNArchiveUtil::WriteNonCatiaTags(std::string& ioText, const CATUnicodeString& usStructureFilePath) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::WriteNonCatiaTags");
  // The non-CATIA files of the archive read before from this path.
  for (int iGroup = 0; iGroup < 2; iGroup++) {
    CATListValCATUnicodeString Names;
    if (iGroup == 0)
      g_KDNArchiveManager.GetNonCatiaFilesInExtraDir(usStructureFilePath, Names);
    else
      g_KDNArchiveManager.GetNonCatiaFilesInXmap(usStructureFilePath, Names);
    for (int i = 1; i <= Names.Size(); i++) {
      const std::string Name = ArcEscaped(Names[i]);
      const char* pcGroup = iGroup == 0 ? "\" InExtraDir=\"1\">" : "\" InExtraDir=\"0\">";
      ArcWriteLine(ioText, "  <NonCatia Id = \"" + Name + pcGroup);
      ArcWriteLine(ioText, "    <NonCatiaData>");
      ArcWriteLine(ioText, "      <AttributeList>");
      ArcWriteLine(ioText, "        <Attribute Name=\"FILENAME\">" + Name + "</Attribute>");
      ArcWriteLine(ioText, "      </AttributeList>");
      ArcWriteLine(ioText, "    </NonCatiaData>");
      ArcWriteLine(ioText, "  </NonCatia>");
    }
  }
  return S_OK;
}

// Builds the complete text from the product tree and from what g_KDNArchiveManager knows of the
// path, then replaces the file and writes the DTD. Both must be on disk before PackArchive runs,
// because its first command names them.
HRESULT KDNArchiveUtil::WriteStructureFile(const CATIProduct_var& spRootProduct,
                                           const CATUnicodeString& usStructureFilePath,
                                           const CATUnicodeString& usDTDDirectory) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::WriteStructureFile");
  if (!spRootProduct) {
    KDN_TRACE("RVQ: AttachArchive: Selected is NULL");
    return E_FAIL;
  }
  const std::string Path = usStructureFilePath.ConvertToStdString();
  struct stat Status;
  // A path where nothing exists yet passes this test, as lstat fails there. The test refuses an
  // existing file that this process cannot both read and write.
  if (::lstat(Path.c_str(), &Status) == 0 && access(Path.c_str(), R_OK | W_OK) != 0) {
    // A structure file that may not be written stays as it is.
    KDN_TRACE("KDN: CATDeleteFile(", usStructureFilePath, ") failed");
    CATError* pError = KDNMessageUtil::NoFileAccessError(usStructureFilePath);
    if (pError) {
      KDN_TRACE("KDN: ", pError->GetNLSMessage());
      pError->Release();
    }
    return E_FAIL;
  }
  KDN_TRACE("Writing Archive xml to:", usStructureFilePath);

  // Written in memory, then replacing the file whole.
  std::string Text;
  ArcWriteLine(Text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  ArcWriteLine(Text, "<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">");
  ArcWriteLine(Text, "<RVQArchive Version=\"1.0\" CreatedBy=\"KDN\" Key=\"\" >");

  CATUnicodeString usParentPartNumber;
  // The father in the open structure comes first. When the archive root has none, the parent
  // number from the structure file read earlier is kept, so saving the archive on its own does not
  // lose where it belongs.
  const CATIProduct_var spFather = spRootProduct->GetFatherProduct();
  if (!!spFather)
    usParentPartNumber = spFather->GetPartNumber();
  else
    usParentPartNumber = g_KDNArchiveManager.GetParentPartNumber(usStructureFilePath);
  // InAssembly follows the parent number: 1 with a number, 0 with an empty one. The two attributes
  // therefore agree in both branches.
  if (usParentPartNumber.GetLengthInChar() > 0)
    ArcWriteLine(Text, "<Root ParentPartnumber=\"" + ArcEscaped(usParentPartNumber) + "\" InAssembly=\"1\">");
  else
    ArcWriteLine(Text, "  <Root ParentPartnumber=\"\" InAssembly=\"0\">");

  // An empty root part number only leaves the root without part data.
  const HRESULT hrRootData = WritePartDataTag(Text, spRootProduct);
  KDNErrorUtil::ForgetError(hrRootData);
  WriteChildrenTag(Text, spRootProduct);
  ArcWriteLine(Text, "  </Root>");

  // The descendants on all levels that are products, in the order given.
  CATListValCATBaseUnknown_var Descendants;
  CATListValCATBaseUnknown_var* pAllChildren = spRootProduct->GetAllChildren("CATIProduct");
  if (pAllChildren) {
    for (int i = 1; i <= pAllChildren->Size(); i++) {
      CATIProduct_var spProduct((*pAllChildren)[i]);
      if (!!spProduct) Descendants.Append(spProduct);
    }
    delete pAllChildren;
  }
  // One Part per part number; the root's own number is not among them.
  CATListValCATUnicodeString Written;
  for (int iDescendant = 1; iDescendant <= Descendants.Size(); iDescendant++) {
    const CATIProduct_var spProduct(Descendants[iDescendant]);
    const CATUnicodeString usPartNumber = spProduct->GetPartNumber();
    // Two instances of a part "Bolt" give two Child entries, which carry their own names and
    // positions, but one Part entry with the shared data. The first occurrence supplies the data.
    if (Written.Locate(usPartNumber) > 0) continue;
    ArcWriteLine(Text, "  <Part Id = \"" + ArcEscaped(usPartNumber) + "\">");
    // Here, unlike for the root, an empty part number ends the whole write, because Child entries
    // refer to a Part by its number.
    if (FAILED(WritePartDataTag(Text, spProduct))) {
      // Nothing is written: the file before stays, and no DTD.
      KDN_TRACE("WritePartDataTag Failed");
      return E_FAIL;
    }
    WriteChildrenTag(Text, spProduct);
    ArcWriteLine(Text, "  </Part>");
    Written.Append(usPartNumber);
  }

  WriteNonCatiaTags(Text, usStructureFilePath);
  ArcWriteLine(Text, "</RVQArchive>");

  // The text is handed over only when it is complete, so the failure exits above leave the old
  // structure file as it was.
  HRESULT hr = KDNFileUtil::ReplaceFileContent(usStructureFilePath, Text.data(), Text.size());
  KDN_CHECK_HR(hr, "KDNFileUtil::ReplaceFileContent");
  CATUnicodeString usDTDPath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usDTDDirectory, kArcDTDName, &usDTDPath), "KDNFileUtil::MakePath");
  if (!g_KDNArchiveManager.WriteDTD(usDTDPath)) {
    KDN_TRACE("KDN: cannot write '", usDTDPath, "'");
    return E_FAIL;
  }
  KDN_RETURN_OK;
}

// ==== packing and unpacking ====

HRESULT KDNArchiveUtil::GetArchiveCommand(const char* pcVariable, const char* pcProgram, const char* pcOptions,
                                          CATUnicodeString* pusCommand) {
  // A value in the variable replaces the program and its options together and is used as it
  // stands. The callers append their quoted paths directly after it, so such a value has to end
  // where those arguments may follow.
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetArchiveCommand");
  KDN_CHECK_ASSERT(pusCommand != NULL);
  // Read at every call; an unset or empty variable means the default.
  CATUnicodeString usValue;
  HRESULT hr = KDNEnvVarUtil::GetEnvVarValue(pcVariable, &usValue);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usValue.GetLengthInChar() > 0) {
    *pusCommand = usValue;
    KDN_RETURN_OK;
  }
  std::string Program;
  // The program path is made fit for the command line, since the installation folder may contain
  // spaces. The options are added afterwards and stay outside the quotes.
  if (!CATProcess::QuoteProgram(ArcProgramPath(pcProgram), Program, CATProcess::QuoteWhenNeeded))
    return KDNErrorUtil::AssertionFailedReturn("CATProcess::QuoteProgram", __FILE__, __LINE__);
  *pusCommand = CATUnicodeString((Program + " " + pcOptions).c_str());
  KDN_RETURN_OK;
}

HRESULT KDNArchiveUtil::RunArchiveCommand(const CATUnicodeString& usCommand, const char* pcFailureTrace,
                                          bool bFlush) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::RunArchiveCommand");
  // A line run because the next file would not fit closes with "'-".
  KDN_TRACE("ActZipCommand: '", usCommand, bFlush ? "'-" : "'");
  unsigned long ExitCode = 0;
  // errno is cleared before the call and copied right after it, because tracing and building the
  // message may change it. The message then reports the value that belongs to this command.
  errno = 0;
  const HRESULT hr = KDNSystemUtil::SystemCall(usCommand, &ExitCode, FALSE, "", FALSE, "");
  const int iErrno = errno;
  if (SUCCEEDED(hr) && ExitCode == 0) KDN_RETURN_OK;
  // Judged by the exit status alone.
  KDN_TRACE(pcFailureTrace);
  // The user gets the command, its exit code and the errno value in the information list; the
  // caller gets a failure code.
  KDNGlobVarsUtil::AddMessageToInfoListDialog(
      KDNMessageUtil::RvqArchiveCommandFailed(usCommand, static_cast<int>(ExitCode), iErrno), TRUE);
  // A command that ran but ended with a non-zero status has a successful hr. With exit code 1 and
  // S_OK the result is therefore E_FAIL; a failure of the call itself keeps its own code.
  KDN_CHECK_HR(FAILED(hr) ? hr : E_FAIL, "KDNSystemUtil::SystemCall");
  KDN_RETURN_OK;
}

// Packs the structure file, the DTD, the given files and the archive's non-CATIA files. The
// structure file and the DTD must already be in place, as this method does not write them. The
// archive that existed before stays untouched until the new one is complete.
HRESULT KDNArchiveUtil::PackArchive(const CATUnicodeString& usArchivePath,
                                    const CATUnicodeString& usStructureFilePath,
                                    const CATListValCATUnicodeString& FilePaths) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::PackArchive");
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usDTDPath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, kArcDTDName, &usDTDPath), "KDNFileUtil::MakePath");

  // The new archive is built under a temporary name beside the old one.
  CATUnicodeString usArchiveFolder, usArchiveName, usBuildPath;
  KDN_CHECK_HR(KDNFileUtil::GetDirPathFromPathString(usArchivePath, &usArchiveFolder),
               "KDNFileUtil::GetDirPathFromPathString");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usArchivePath, &usArchiveName),
               "KDNFileUtil::GetFileNameFromPathString");
  // For "Bracket.RVQArchive" the temporary name is ".Bracket.RVQArchive.packing.tmp". Being in the
  // same folder, it can take the place of the old archive with a single rename at the end.
  KDN_CHECK_HR(KDNFileUtil::MakePath(usArchiveFolder, "." + usArchiveName + ".packing.tmp", &usBuildPath),
               "KDNFileUtil::MakePath");
  const std::string BuildPath = usBuildPath.ConvertToStdString();
  // A leftover from an interrupted run must go first, so that the pack program does not start from
  // its content. That no such file exists is the normal case and no error.
  if (::unlink(BuildPath.c_str()) != 0 && errno != ENOENT) {
    KDN_TRACE("KDN: CATDeleteFile(", usBuildPath, ") failed");
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usBuildPath));
  }

  CATUnicodeString usPackCommand, usAddCommand;
  KDN_CHECK_HR(GetArchiveCommand("KDN_PACK_ARCHIVE_CMD", "rvq_zip", "-0 -q -j", &usPackCommand),
               "KDNArchiveUtil::GetArchiveCommand");
  KDN_CHECK_HR(GetArchiveCommand("KDN_PACK_ADD_ARCHIVE_CMD", "rvq_zip", "-0 -q -j", &usAddCommand),
               "KDNArchiveUtil::GetArchiveCommand");
  // The first command creates the archive with the structure file and the DTD. Further commands
  // start from the add prefix and name the same temporary file, so both texts must use the same
  // build path.
  const CATUnicodeString usFirst =
      usPackCommand + " " + ArcQuoted(usBuildPath) + " " + ArcQuoted(usStructureFilePath) + " " + ArcQuoted(usDTDPath);
  const CATUnicodeString usAddPrefix = usAddCommand + " " + ArcQuoted(usBuildPath);

  // Every file to pack, the non-CATIA files checked before anything runs.
  CATListValCATUnicodeString Files(FilePaths);
  HRESULT hr = S_OK;
  for (int iGroup = 0; iGroup < 2; iGroup++) {
    CATListValCATUnicodeString Names;
    CATUnicodeString usFolder;
    // The two groups differ in where their files lie: the first in the stored extra directory, the
    // second in the exchange folder. The path is built from the matching folder, otherwise
    // existing files would be reported as missing.
    if (iGroup == 0) {
      g_KDNArchiveManager.GetNonCatiaFilesInExtraDir(usStructureFilePath, Names);
      usFolder = KDNArchiveManager::GetStoredExMapPath();
    } else {
      g_KDNArchiveManager.GetNonCatiaFilesInXmap(usStructureFilePath, Names);
      usFolder = usExMap;
    }
    for (int i = 1; i <= Names.Size(); i++) {
      // A name from the structure file never leads out of its folder.
      hr = KDNFileUtil::CheckNameFromOutside(Names[i]);
      if (FAILED(hr)) return hr;
      CATUnicodeString usPath;
      KDN_CHECK_HR(KDNFileUtil::MakePath(usFolder, Names[i], &usPath), "KDNFileUtil::MakePath");
      unsigned char bExists = 0;
      hr = KDNFileUtil::FileExists(usPath, &bExists);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && bExists) {
        Files.Append(usPath);
        continue;
      }
      // A blocking question on the application window.
      CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
      CATDlgNotify* pBox =
          new CATDlgNotify(pFrame ? pFrame->GetApplicationDocument() : NULL, "RVQMsgBoxId", 0x800200);
      const int iAnswer =
          pBox->DisplayBlocked(ArcCatalogText("KDNMessageUtil.IgnoreMissingFile_1056", &usPath, 1), "");
      pBox->RequestDelayedDestruction();
      // Answer 3 goes on without the file, which is also removed from the manager's list. Other
      // answers end the packing; no command has run by then, so there is no temporary archive to
      // remove.
      if (iAnswer == 3) {
        KDN_TRACE(ArcCatalogText("KDNMessageUtil.MissingFileIgnored_1057", &usPath, 1));
        g_KDNArchiveManager.RemoveNonCatiaFile(usStructureFilePath, Names[i]);
      } else {
        KDN_TRACE(ArcCatalogText("KDNMessageUtil.MissingFileAbort_1058", &usPath, 1));
        KDN_TRACE("KDN: the user stopped packing the archive");
        return E_FAIL;
      }
    }
  }

  // The longest command line: a bad value runs nothing.
  int iLimit = KDNFileUtil::GetSysCallLimit();
  CATUnicodeString usLimit;
  hr = KDNEnvVarUtil::GetEnvVarValue("KDN_PACK_ARCHIVE_MAX_COMMANDLINE", &usLimit);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) usLimit = CATUnicodeString();
  // An empty variable leaves the system's limit in force, and a number such as "8000" takes its
  // place. Text that is not a number stops the packing here, before the first command.
  if (usLimit.GetLengthInChar() > 0 && usLimit.ConvertToNum(&iLimit, "%d") != 1) {
    KDN_TRACE("KDN: ConvertToNum failed '", usLimit, "'");
    return E_FAIL;
  }
  KDN_TRACE("KDN: usZipMaxCommandLine '", usLimit, "' ", iLimit);

  CATUnicodeString usCurrent = usFirst;
  int iCount = 0;
  // Failures after this point go through here, so that a partly built archive does not stay
  // behind. The old archive is not touched.
  auto Fail = [&](HRESULT iHR) {
    ::unlink(BuildPath.c_str());
    return iHR;
  };
  for (int i = 1; i <= Files.Size(); i++) {
    const CATUnicodeString usArgument = ArcQuoted(Files[i]);
    // The 1 stands for the space before the argument. With a limit of 100 and a line of 60
    // characters, an argument of 38 gives 99 and is added; one of 39 gives 100, so the line is run
    // first and the argument starts the next one.
    if (usCurrent.GetLengthInChar() + usArgument.GetLengthInChar() + 1 >= iLimit) {
      hr = RunArchiveCommand(usCurrent, "KDN: Failed to pack Archive", true);
      if (FAILED(hr)) return Fail(hr);
      usCurrent = usAddPrefix;
      iCount = 0;
    }
    usCurrent += " ";
    usCurrent += usArgument;
    iCount++;
  }
  // Without files the first command still has to run, to pack the structure file and the DTD.
  // After a flush the file that did not fit is already in the new line, so the last batch is run
  // here.
  if (Files.Size() == 0 || iCount > 0) {
    hr = RunArchiveCommand(usCurrent, "KDN: Failed to pack Archive");
    if (FAILED(hr)) return Fail(hr);
  }

  // Complete: it replaces the old archive.
  if (::rename(BuildPath.c_str(), usArchivePath.ConvertToChar()) != 0) {
    KDN_TRACE("KDN: could not rename file from ", usBuildPath, " to ", usArchivePath);
    return Fail(CATError::GetReturn(2, KDNMessageUtil::NoFileAccessError(usArchivePath), nullptr, __FILE__,
                                    __LINE__));
  }
  KDN_RETURN_OK;
}

// Unpacks into a private folder, reads the structure file there to learn which files belong to the
// archive, moves those into the exchange folder, and records their time stamps. Files changed
// locally are kept with a warning, which is not a failure: the method can succeed with some files
// not replaced.
HRESULT KDNArchiveUtil::UnpackArchive(const CATUnicodeString& usArchivePath,
                                      const CATUnicodeString& usStructureFileName) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::UnpackArchive");
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  // The name is checked before it is joined to the private folder and to the exchange folder
  // further down.
  HRESULT hr = KDNFileUtil::CheckNameFromPdm(usStructureFileName);
  if (FAILED(hr)) return hr;
  KDN_TRACE("Processing RVQArchive, FullPath: ", usArchivePath);

  // Unpacked into a private folder of the exchange folder first (the
  // folders unpacks of killed processes left there are swept).
  KDNPrivateFolder Folder;
  if (!Folder.Make(usExMap.ConvertToStdString(), KDNPrivateFolder::UnpackPrefix))
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usExMap));
  const std::string& Private = Folder.Path();
  const CATUnicodeString usPrivate(Private.c_str());

  CATUnicodeString usUnpackCommand;
  KDN_CHECK_HR(GetArchiveCommand("KDN_UNPACK_ARCHIVE_CMD", "rvq_unzip", "-o -j -q -d", &usUnpackCommand),
               "KDNArchiveUtil::GetArchiveCommand");
  // The default options end in "-d", so the private folder has to follow directly and the archive
  // comes after it.
  const CATUnicodeString usCommand = usUnpackCommand + " " + ArcQuoted(usPrivate) + " " + ArcQuoted(usArchivePath);
  KDN_TRACE("UnzipCommand: '", usCommand, "'");
  // When the program fails, nothing has been moved yet and the files of the exchange folder are as
  // before.
  KDN_CHECK_HR(RunArchiveCommand(usCommand, "KDN: Failed to extract Archive"), "KDNArchiveUtil::RunArchiveCommand");

  CATUnicodeString usStructurePath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, usStructureFileName, &usStructurePath), "KDNFileUtil::MakePath");
  // Used when the structure file cannot be read, first in the private folder and later in the
  // exchange folder. It reports the problem in the trace and to the user and gives back a failure.
  auto Corrupted = [&]() {
    CATUnicodeString Params[2] = {usStructureFileName, usArchivePath};
    KDN_TRACE(ArcCatalogText("KDNMessageUtil.StructureFileCorrupted_1053", Params, 2));
    HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::RvqArchiveStructureFileCorrupted(usStructureFileName, usArchivePath), TRUE);
    KDN_CHECK_HR(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return E_FAIL;
  };

  // The names the structure file lists are the files taken from the archive;
  // anything else it held is dropped with the private folder.
  KDNArchiveManager Unpacked;
  CATUnicodeString usUnpackedStructure;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usPrivate, usStructureFileName, &usUnpackedStructure), "KDNFileUtil::MakePath");
  // The names are read through a separate manager, so g_KDNArchiveManager keeps its present state
  // until the files have been moved.
  if (!Unpacked.Read(usUnpackedStructure)) return Corrupted();
  CATListValCATUnicodeString Names, CgrNames;
  Unpacked.GetFileNamesAndCgrFileNames(usUnpackedStructure, Names, CgrNames);
  Unpacked.GetNonCatiaAttributes(usUnpackedStructure, "FILENAME", Names);
  Names.Append(CgrNames);
  CATListValCATUnicodeString Moves;
  // The structure file and the DTD are put in first, as they are needed whether or not the
  // structure file lists them. The Locate test below then also stops them, and names listed twice,
  // from being moved a second time.
  Moves.Append(usStructureFileName);
  Moves.Append(kArcDTDName);
  for (int i = 1; i <= Names.Size(); i++) {
    if (Names[i].GetLengthInChar() == 0 || Moves.Locate(Names[i]) > 0) continue;
    // All names are checked in this loop, before the first file is moved. One name that is refused
    // ends the unpacking with the exchange folder's files unchanged.
    hr = KDNFileUtil::CheckNameFromPdm(Names[i]);
    if (FAILED(hr)) return hr;
    Moves.Append(Names[i]);
  }

  // Into the exchange folder, never over a file changed there (the
  // structure file and the DTD included). Only what came from the archive
  // has its time stamp recorded: a kept file keeps the record it had, so
  // that the next unpack keeps it again and the archive counts as changed.
  CATListValCATUnicodeString FromArchive, Kept;
  for (int i = 1; i <= Moves.Size(); i++) {
    const std::string From = Private + "/" + Moves[i].ConvertToStdString();
    CATUnicodeString usTarget;
    KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, Moves[i], &usTarget), "KDNFileUtil::MakePath");
    const std::string To = usTarget.ConvertToStdString();
    struct stat Status;
    // A name the structure file lists but the archive did not deliver is passed over without an
    // error, and so is anything that is not a regular file. Such names enter neither FromArchive
    // nor Kept.
    if (::lstat(From.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode)) continue;
    // The move that does not replace is tried first, so a file that appears at the target in the
    // meantime is not overwritten by this step.
    if (SUCCEEDED(KDNFileUtil::RenameFileNoReplace(From.c_str(), usTarget))) {
      FromArchive.Append(Moves[i]);
      continue;
    }
    struct stat Existing;
    // If nothing exists at the target although the move failed, the name was not the obstacle and
    // the unpacking ends with an access error. Otherwise the existing file decides what happens
    // next.
    if (::lstat(To.c_str(), &Existing) != 0) {
      KDN_TRACE("KDN: could not move '", Moves[i], "' into the exchange folder");
      KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usTarget));
    }
    // Equal content may be replaced because nothing is lost, and the file then gets a fresh stamp.
    // Different content is replaced only if the existing file still matches its record: a
    // downloaded part nobody edited is renewed, an edited one is kept. A link or a directory at
    // the target is kept as well.
    const bool bReplace = S_ISREG(Existing.st_mode) &&
                          (ArcSameContent(From, To) || ArcUnchangedSinceRecorded(Moves[i], usTarget));
    if (bReplace && ::rename(From.c_str(), To.c_str()) == 0) {
      FromArchive.Append(Moves[i]);
      continue;
    }
    // Also reached when the replacement was allowed but the rename failed; the existing file is
    // then still there and is reported as kept.
    Kept.Append(Moves[i]);
    KDN_TRACE("KDN: kept the file of the exchange folder '", usTarget, "'");
    CATUnicodeString Params[2] = {usTarget, usArchivePath};
    KDNGlobVarsUtil::AddWarningToInfoListDialog(
        ArcCatalogText("KDNMessageUtil.RvqArchiveLocalFileKept", Params, 2));
  }

  // The structure file is read again from the exchange folder, because a locally changed one may
  // have been kept there. From here on the manager describes what is really on disk under that
  // path.
  if (!g_KDNArchiveManager.Read(usStructurePath)) return Corrupted();

  // Non-CATIA files of the extra directory, when it is another folder.
  const CATUnicodeString usExtraDir = KDNArchiveManager::GetStoredExMapPath();
  if (usExtraDir != usExMap) {
    CATListValCATUnicodeString NonCatia;
    g_KDNArchiveManager.GetNonCatiaAttributes(usStructurePath, "FILENAME", NonCatia);
    for (int i = 1; i <= NonCatia.Size(); i++) {
      if (!g_KDNArchiveManager.IsNonCatiaInExtraDir(usStructurePath, NonCatia[i])) continue;
      // A file that was kept in the exchange folder is not moved to the extra directory; only
      // those that came out of this archive are.
      if (FromArchive.Locate(NonCatia[i]) <= 0) continue;
      CATUnicodeString usSource, usTarget;
      // A failed move, for instance because the extra directory already has a file of that name,
      // is traced and does not fail the unpacking. The file then remains in the exchange folder.
      if (FAILED(KDNFileUtil::MakePath(usExMap, NonCatia[i], &usSource)) ||
          FAILED(KDNFileUtil::MakePath(usExtraDir, NonCatia[i], &usTarget)) ||
          FAILED(KDNFileUtil::RenameFileNoReplace(usSource, usTarget))) {
        CATUnicodeString Params[2] = {usSource, usTarget};
        KDN_TRACE("KDN: could not rename file from ", usSource, " to ", usTarget);
        KDN_TRACE(ArcCatalogText("KDNMessageUtil.MoveFileFailed_1054", Params, 2));
      } else {
        KDN_TRACE("KDN: moved file from ", usSource, " to ", usTarget);
      }
    }
  }

  // Time stamps of what was unpacked: the documents, the structure file and
  // the DTD in the exchange folder, the non-CATIA files where the archive
  // keeper looks for them.
  CATListValCATUnicodeString NonCatiaNames;
  g_KDNArchiveManager.GetNonCatiaAttributes(usStructurePath, "FILENAME", NonCatiaNames);
  // This runs after the moves, so that the paths used for the stamps match where the files have
  // ended up. The stamps are what IsArchiveDirty and the next unpack compare with.
  for (int i = 1; i <= FromArchive.Size(); i++) {
    const bool bNonCatia = NonCatiaNames.Locate(FromArchive[i]) > 0 && usExtraDir.GetLengthInChar() > 0;
    const CATUnicodeString& usFolder = bNonCatia ? usExtraDir : usExMap;
    CATUnicodeString usPath;
    if (SUCCEEDED(KDNFileUtil::MakePath(usFolder, FromArchive[i], &usPath))) g_KDNTimeStampManager.Update(usPath);
  }
  for (int i = 1; i <= Kept.Size(); i++) KDN_TRACE("KDN: no time stamp recorded for the kept '", Kept[i], "'");
  KDN_RETURN_OK;
}

// ==== packing and unpacking the archive of an archive node ====

namespace {

// The structure-file name of the archive node ("ArchiveContentFileName").
HRESULT ArcNodeStructureFileName(const KDNIPdmNode_var& spArchiveNode, CATUnicodeString* pusName) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetStructureFileName");
  const HRESULT hr = spArchiveNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetArchiveContentFileNameAttr(), pusName, TRUE,
                                                   NULL, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDN: spPdmNode->GetKdnInfoAttr failed");
    return E_FAIL;
  }
  // Unlike the helper for the update road, this one also checks the name, because both callers
  // below go on to use it in paths built with MakePath.
  const HRESULT hrName = KDNFileUtil::CheckNameFromPdm(*pusName);
  if (FAILED(hrName)) return hrName;
  KDN_RETURN_OK;
}

}  // namespace

// Finds the archive path and the structure file name from the node and leaves the work to the
// other PackArchive. It does not write a structure file, so the one in the exchange folder is
// packed as it is.
HRESULT KDNArchiveUtil::PackArchive(const KDNIPdmNode_var& spArchiveNode, const CATListValCATUnicodeString& FilePaths) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::PackArchive");
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_VAR(spArchiveNode);
  CATUnicodeString usArchivePath;
  KDN_CHECK_HR(KDNFileUtil::GetCatiaFileExMapPath(spArchiveNode, &usArchivePath),
               "KDNFileUtil::GetCatiaFileExMapPath");
  CATUnicodeString usStructureFileName;
  HRESULT hr = ArcNodeStructureFileName(spArchiveNode, &usStructureFileName);
  if (FAILED(hr)) return hr;
  CATUnicodeString usStructurePath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, usStructureFileName, &usStructurePath), "KDNFileUtil::MakePath");
  KDN_CHECK_HR(PackArchive(usArchivePath, usStructurePath, FilePaths), "PackArchive");
  KDN_RETURN_OK;
}

// The node must have its archive file in the exchange folder, as this method only works out the
// path and does not fetch the file. ProcessArchivesBeforeOpen calls it for each archive node of a
// load.
HRESULT KDNArchiveUtil::UnpackArchive(const KDNIPdmNode_var& spArchiveNode) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::UnpackArchive");
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_VAR(spArchiveNode);
  CATUnicodeString usArchivePath;
  KDN_CHECK_HR(KDNFileUtil::GetCatiaFileExMapPath(spArchiveNode, &usArchivePath),
               "KDNFileUtil::GetCatiaFileExMapPath");
  // The structure-file name is checked before the unpack program runs.
  CATUnicodeString usStructureFileName;
  HRESULT hr = ArcNodeStructureFileName(spArchiveNode, &usStructureFileName);
  if (FAILED(hr)) return hr;
  return UnpackArchive(usArchivePath, usStructureFileName);
}
// ==== end of the archive node forms ====
