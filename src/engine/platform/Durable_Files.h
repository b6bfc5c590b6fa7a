#pragma once
// Makes what was just written to the save's folder outlast the process. On the desktop the file
// system already keeps it (the store syncs each commit); in a browser the folder lives in memory and
// is copied to the page's IndexedDB, in the background, after every write.

class Durable_Files {
 public:
  static void Written();
};
