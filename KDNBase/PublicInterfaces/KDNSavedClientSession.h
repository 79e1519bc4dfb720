#ifndef KDNSavedClientSession_h
#define KDNSavedClientSession_h
// The saved client session: the file "KDNSessionContent.kdn" in the exchange
// folder, from which the local-restore command brings a session back without
// asking the PDM server: the login user and context product, the files of the
// CATIA windows, the load registry and the PDM nodes read so far.
//
// The file is one UTF-8 XML document without line breaks, followed by two line
// feeds:
//   <?xml version="1.0" encoding="UTF-8"?><KDN>
//   <session user = "<user>" contextProduct = "<name>" contextProductId = "<id>" >
//   <rootFile><storage name></rootFile>...</session>
//   <ht>...</ht>                        (the load registry)
//   <pdmnodecont>...</pdmnodecont>      (the session's PDM node container)
//   </KDN>
// User, context product, id and storage names are escaped once (control
// characters dropped). The login password is never written.
//
// Save writes it through a temporary file renamed over the old one: a failure
// at any step leaves the previous file as it was and returns a plain failure
// (traced as "KDNPdmSessionUtil::SaveClientKdnSession -> caught error:'...'").
//
// The root files are the documents of the windows of CATIA's current layout
// (none is an error: "pFrmLayout != NULL"), in window order; when the
// documents are to be saved, the never-saved CATPart, CATProduct and
// CATDrawing documents go into the exchange folder under their names first
// (never over a file that is there already: that ends the save), then the
// documents of the listed windows are saved. The load registry is the
// session's (g_KDNLoadManager.WriteToXml).

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNSavedClientSession {
 public:
  // "KDNSessionContent.kdn".
  static const char* const FileName;

  // Saves the session; with bSaveDocuments the CATIA documents are saved
  // first (never-saved ones into the exchange folder).
  static HRESULT Save(const unsigned char& bSaveDocuments);

  // The storage names of the CATPart, CATProduct and CATDrawing documents of
  // the current layout's windows, in window order (a document in two windows
  // twice; the list emptied first); with bSaveDocuments the new documents
  // are saved into the exchange folder first and each listed document is
  // saved (that result is not checked). ("pRootFiles != NULL")
  static HRESULT GetRootFiles(unsigned char bSaveDocuments, CATListValCATUnicodeString* pRootFiles);

  // The file's text (without the two final line feeds) for the given root
  // files and load registry element ("pusXml != NULL").
  static HRESULT ComposeSessionXml(const CATListValCATUnicodeString& RootFiles,
                                   const CATUnicodeString& usLoadRegistryXml, CATUnicodeString* pusXml);
};

#endif
