# The two preview lists of the carry-forward form, filled through the reference server on a
# fresh demo company and compared with sums the tests work out from the ledger's rows.
find_package(SQLite3 REQUIRED)
vondrel_add_test(test_previews
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ExchangePreviewTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PreviewCheck.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PreviewFixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PreviewLedger.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProfitLossPreviewTest.cpp
    LIBS vondrel_job vondrel_fixtures SQLite::SQLite3
)
add_dependencies(test_previews Quorvex)
