#include "signature/stores/Chain.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "signature/stores/TCertificateStores.h"
#include "signature/stores/TMachineRoots.h"
#include "signature/stores/UserStores.h"

namespace {

constexpr std::array UserStores{TUserStore::My, TUserStore::OtherPeople, TUserStore::Root};

/// Opens one store after another, and none that is not needed.
class TIssuerSearch {
public:
    explicit TIssuerSearch(std::vector<TCertificate> atHand) : FCandidates(std::move(atHand)) {}

    /// An authority that has renewed its key has namesakes, so one whose signature fits comes before the first.
    std::optional<TCertificate> IssuerOf(const TCertificate& certificate) {
        do {
            if (auto issuer = Find(std::bind_front(&TCertificate::WasSignedBy, &certificate))) {
                return issuer;
            }
        } while (OpenNextStore());
        return Find(std::bind_front(&TCertificate::NamesAsIssuer, &certificate));
    }

private:
    std::optional<TCertificate> Find(const auto& isIssuer) const {
        const auto found = std::ranges::find_if(FCandidates, isIssuer);
        return found == FCandidates.end() ? std::nullopt : std::optional(*found);
    }

    bool OpenNextStore() {
        if (FOpened < UserStores.size()) {
            for (const TStoredCertificate& stored : ReadUserStore(UserStores[FOpened]).Certificates) {
                FCandidates.push_back(stored.Certificate);
                Add(stored.Neighbours);
            }
        } else if (FOpened == UserStores.size()) {
            Add(TCertificateStores::Instance().MachineRoots().Certificates());
        }
        return FOpened++ <= UserStores.size();
    }

    void Add(const std::vector<TCertificate>& certificates) {
        FCandidates.insert(FCandidates.end(), certificates.begin(), certificates.end());
    }

    std::vector<TCertificate> FCandidates;
    std::size_t FOpened = 0;
};

}  // namespace

std::vector<TCertificate> ChainOf(const TStoredCertificate& end) {
    TIssuerSearch search(end.Neighbours);
    std::vector chain{end.Certificate};
    while (!chain.back().WasSignedBy(chain.back())) {
        const std::optional<TCertificate> issuer = search.IssuerOf(chain.back());
        if (!issuer || std::ranges::find(chain, *issuer) != chain.end()) {
            break;
        }
        chain.push_back(*issuer);
    }
    return chain;
}
