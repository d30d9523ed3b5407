#pragma once
// The remote tier plan of the advert coordinator, as far as the service layer reads it today: whether remote
// plans apply. Its fetch and adoption come with the advert coordination.
class QuillRemotePlan {
public:
    static bool IsActive();
};
