#pragma once
// Two deals with known outcomes, as card groups (the card library's form), for the tests
// of the solver as the game uses it.
namespace test_support {

// Won in draw one.
constexpr const char* kWinnableDeal =
    "S2,H13,H9,S1,S4,H2,S12,S7,C5,D4,D13,C6,D2,D5,H1,S6,H11,C9,H4,H10,C3,D12,S8,D9,C13,S9,H8,H7,C2,S3,C1,D3,D8,D1,"
    "S10,C8,H12,C10,S13,C11,H3,S5,S11,C7,D11,D7,H5,D6,C4,D10,C12,H6";
// Lost: every ace lies face down and no card that could be reached ever has a place to go.
constexpr const char* kLostDeal =
    "C2,C1,S2,D1,H1,D2,S1,D12,H12,H2,C12,S12,C3,C4,C13,C5,C6,C7,C8,C9,S13,C10,C11,D3,D4,D5,D6,D13,D7,D8,D9,D10,D11,"
    "H3,H4,H5,H6,H7,H8,H9,H10,H11,H13,S3,S4,S5,S6,S7,S8,S9,S10,S11";

}  // namespace test_support
