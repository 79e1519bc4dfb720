#ifndef KDNHostPdmOutcome_h
#define KDNHostPdmOutcome_h
// What an action of the interactive session did in PDM terms, for its
// summary line: what the session holds is noted before the action and
// compared after it.
//
//   KDNHostPdmOutcome Outcome;
//   Outcome.Before();
//   ... the action, the loop until idle ...
//   std::string Text = Outcome.After();   // "SADDLE-130 checked out", "" when nothing changed
//
// Said, in this order, where it changed:
//   logged in / logged out               the session's login flag
//   NAME checked out / NAME checked in   the objects of the session's PDM
//                                        graph whose "checked out by" changed
//   N products loaded (FILE)             a document newly in a window of the
//                                        layout, with the products of its tree
//   N files downloaded                   files of the exchange folder whose
//                                        download record is new or newer and
//                                        that no document of the session held
//                                        before (a saved and uploaded
//                                        document's file gets a new record too)
//   N documents created in PDM /         lines of the update dialog's job list
//   N documents updated in PDM           whose result became a success (or a
//                                        success with warnings), by operation
// Names are the ones the user reads (KDNHostSession::NodeName); at most a
// few are listed, then only counted.

#include <map>
#include <set>
#include <string>

class KDNHostPdmOutcome {
 public:
  void Before();
  std::string After() const;

 private:
  struct State {
    bool bLoggedIn = false;
    // PDM key -> (name, checked out).
    std::map<std::string, std::pair<std::string, bool>> Locks;
    // The PDM keys of the objects with a CATIA file.
    std::set<std::string> WithFile;
    // The storage names of the documents shown in windows.
    std::set<std::string> Shown;
    // Exchange-folder file -> its download record's time stamp.
    std::map<std::string, long long> Downloads;
    // The file names of the documents in the session, and each file name's
    // document (a document saved under a new name keeps its object).
    std::set<std::string> Open;
    std::map<std::string, const void*> OpenDocuments;
    // Succeeded lines of the update dialog's job list: created, updated.
    size_t iCreated = 0;
    size_t iUpdated = 0;
  };
  static State Now();

  State m_Before;
};

#endif
