# Tests of the data tables and their spreadsheet import, the level list, the profile with its
# wallet, and the progress records. The download tests use the web tests' loopback server.
game_test(foundation_data_tests
  SOURCES
    Data/DataTablesTest.cpp
    Data/ProfileModelTest.cpp
    Data/ProgressRecordTest.cpp
    Data/SpreadsheetImportTest.cpp
  DEPS foundation platform_prefs test_support_http)
