/*
 * Keeps the table paths in one place; the deal manager loads pq_cardlibrary through it.
 */
#pragma once
// Resource paths of the static tables.
struct PQConfigDefine {
    static constexpr const char* pq_level = "Config/pq_level";
    static constexpr const char* pq_cardlibrary = "Config/pq_cardlibrary";
    static constexpr const char* pq_task = "Config/pq_task";
    static constexpr const char* pq_theme = "Config/pq_theme";
};
