#ifndef KDNArchiveUtil_h
#define KDNArchiveUtil_h
// Structure archives: which PDM nodes are archives and which files they hold,
// writing the structure file of an archive from the product structure, and
// packing and unpacking archives with the archive programs.
//
// Structure file (KDNArchiveManager.h for the format) and DTD
// ("RVQArchive.dtd") are written whole: each to a temporary file beside it,
// then renamed over the old one, so that a failure (a full disk, a part
// number missing below the root) leaves the old files as they were and is
// reported as a failure. Values are escaped once with the five XML entities
// and written as UTF-8; positions as sixteen numbers ("%.16g", "C" locale).
//
// Archive programs. The commands come from the environment, read at every
// call ("program and options", split into words at blanks; no shell ever
// sees them):
//   "KDN_PACK_ARCHIVE_CMD"      first pack command     default rvq_zip -0 -q -j
//   "KDN_PACK_ADD_ARCHIVE_CMD"  further pack commands  default rvq_zip -0 -q -j
//   "KDN_UNPACK_ARCHIVE_CMD"    unpack command         default rvq_unzip -o -j -q -d
//   "KDN_PACK_ARCHIVE_MAX_COMMANDLINE"  longest command line in characters
//                               (decimal; default KDNFileUtil's limit, 8092)
// The default programs are started by absolute path from the folder of the
// base library (or the "bin" folder beside it). Every path is one quoted
// argument (CATProcess::QuoteArgument). A command counts as failed by its
// exit status alone.
//
// Packing: the structure file, the DTD, the given files, then the non-CATIA
// files of the archive read from the structure file (extra directory, then
// exchange folder) go into a new archive built under a temporary name beside
// the archive, which replaces the old archive only when every command
// succeeded. Unpacking: the archive is unpacked into a new private folder
// inside the exchange folder; the files are then moved into the exchange
// folder without replacing a file that is there already, and the private
// folder is removed.
//
// Names read from PDM nodes and structure files ("ArchiveContentFileName",
// FILENAME values) are single path components (CATPathUtil.h); any other
// name is refused with an error naming it, before any file is touched.

#include <vector>

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmNode_var;
class KDNArchiveUtilTestAccess;

// The product structure of the session as the structure-file writer reads
// it: the tree operations of CATIA's products that the writer needs beside
// the part and instance names of CATIProduct.
class KDNArchiveProductStructure {
 public:
  virtual ~KDNArchiveProductStructure();
  // The product that holds the product in the session; null when none.
  virtual CATIProduct_var GetFatherProduct(const CATIProduct_var& spProduct) = 0;
  // The instances directly below the product, in their order.
  virtual void GetChildren(const CATIProduct_var& spProduct, std::vector<CATIProduct_var>& oChildren) = 0;
  // Every product below the product, all levels, in the session's order.
  virtual void GetAllChildren(const CATIProduct_var& spProduct, std::vector<CATIProduct_var>& oDescendants) = 0;
  // The path of the document behind the product ("" when none).
  virtual HRESULT GetDocumentPath(const CATIProduct_var& spProduct, CATUnicodeString* pusPath) = 0;
  // The position of the instance in the context product: the nine matrix
  // coefficients, then the translation.
  virtual HRESULT GetPosition(const CATIProduct_var& spContext, const CATIProduct_var& spInstance,
                              double* const pCoefficients) = 0;
};

class KDNArchiveUtil {
 public:
  // Whether the PDM node is of the archive file class. Null output: E_FAIL;
  // a null node or a node without a class name: S_OK and 0.
  static HRESULT IsArchiveNode(const KDNIPdmNode_var& spNode, unsigned char* pbIsArchive);
  // The FILENAME of the root of the archive's structure file (read before
  // into g_KDNArchiveManager). E_FAIL when the node has no structure-file
  // name or the name is empty; an error naming it when it is no single path
  // component.
  static HRESULT GetRootFileName(const KDNIPdmNode_var& spArchiveNode, CATUnicodeString* pusRootFileName);
  // Appends the FILENAME of every part of the archive's structure file.
  static HRESULT GetStoredArchiveFileNames(const KDNIPdmNode_var& spArchiveNode,
                                           CATListValCATUnicodeString* pStoredArchiveNames);
  // Whether the CATIA file node of the product (its link to the PDM window)
  // is an archive node. Null output: E_FAIL; a product without a CATIA file
  // node: E_FAIL; a product without a link: the internal error.
  static HRESULT IsPsnNodeArchiveNode(const CATIProduct_var& spProduct, unsigned char* pbIsArchive);

  // The text of a value with "&", "<", ">", "'" and '"' replaced by their
  // entities.
  static CATUnicodeString EscapeXmlString(const CATUnicodeString& usValue);

 private:
  friend class KDNArchiveUtilTestAccess;

  // The CATIA file node of the product; E_FAIL when it has none.
  static HRESULT GetPdmObjectForPsn(const CATIProduct_var& spProduct, KDNIPdmNode_var* pspIPdmNode);

  // ---- the structure-file writer ----
  static HRESULT WriteStructureFile(KDNArchiveProductStructure& iStructure, const CATIProduct_var& spRootProduct,
                                    const CATUnicodeString& usStructureFilePath,
                                    const CATUnicodeString& usDTDDirectory);
  static HRESULT ConvertToString(const double* const pCoefficients, CATUnicodeString* pusText);

  // ---- packing and unpacking ----
  // Packs into the archive at usArchivePath (see above). The file list is
  // read, not changed.
  static HRESULT PackArchive(const CATUnicodeString& usArchivePath, const CATUnicodeString& usStructureFilePath,
                             const CATListValCATUnicodeString& FilePaths);
  // Unpacks the archive into the exchange folder, reads its structure file
  // (usStructureFileName, in the exchange folder), moves the non-CATIA files
  // of the extra directory there and records the time stamps.
  static HRESULT UnpackArchive(const CATUnicodeString& usArchivePath, const CATUnicodeString& usStructureFileName);
  // ---- packing and unpacking the archive of an archive node ----
  // The archive is the node's CATIA file in the exchange folder
  // (KDNFileUtil::GetCatiaFileExMapPath), the structure file the exchange-folder
  // file its "ArchiveContentFileName" entry names (a single path component).
  // A node without that entry: E_FAIL without an error.
  static HRESULT PackArchive(const KDNIPdmNode_var& spArchiveNode, const CATListValCATUnicodeString& FilePaths);
  static HRESULT UnpackArchive(const KDNIPdmNode_var& spArchiveNode);
  // ---- end of the archive node forms ----

  // The command of a program setting: the variable's value, or the default
  // program (by absolute path) and its options.
  static HRESULT GetArchiveCommand(const char* pcVariable, const char* pcProgram, const char* pcOptions,
                                   CATUnicodeString* pusCommand);
  // Runs a command line; S_OK when the program ended with exit status 0.
  // Otherwise the message "KDNMessageUtil.RvqArchiveCommandFailed_1074" goes
  // to the information list and the failure is returned.
  static HRESULT RunArchiveCommand(const CATUnicodeString& usCommand, const char* pcFailureTrace);

  KDNArchiveUtil() = delete;
};

#endif
